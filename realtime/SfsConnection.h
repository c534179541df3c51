#pragma once

#include "platform/realtime/Client.h"
#include "realtime/request/Request.h"

#include <memory>
#include <string>

namespace Com::Ombrix::Smartfox {

// The game server's client object, replaced by every connection attempt.
class SfsConnection final : public Request::IConnection {
public:
    // A fresh client, replacing any earlier one.
    void Initialize();
    void Connect(const Platform::Realtime::ClientSettings& config);

    // Without a client these do nothing.
    void AddEventListener(Platform::Realtime::ClientEventType eventType, Platform::Realtime::EventListener listener);
    void RemoveAllEventListeners();
    void ProcessEvents();

    // An ISfsRequest, as an extension request to no room; false while not connected.
    bool Send(const Request::IRequest& request) override;
    // Called only right after a connection succeeded or a login answered.
    void Login(int clientVersion, const std::string& token);
    void Disconnect();

private:
    // Shared: a listener that replaces the client leaves the old one alive until its ProcessEvents
    // returns.
    std::shared_ptr<Platform::Realtime::Client> _sfs;
};

} // namespace Com::Ombrix::Smartfox
