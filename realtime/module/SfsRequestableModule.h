#pragma once

#include "realtime/module/ISfsModule.h"

#include <functional>
#include <string>

namespace Com::Ombrix::Smartfox {

using SendRequestHandler = std::function<bool(const std::string& prefix, int command,
                                              Platform::Realtime::ParamObjectPtr param)>;

// A module that sends requests through the sender the request manager gives it.
class SfsRequestableModule : public ISfsModule {
public:
    void SetSendRequest(SendRequestHandler sendRequest) { _sendRequest = std::move(sendRequest); }

protected:
    // False when nothing was sent: not connected, or the module has no sender.
    bool SendRequest(const std::string& prefix, int command, Platform::Realtime::ParamObjectPtr param = nullptr) const {
        return _sendRequest && _sendRequest(prefix, command, std::move(param));
    }

private:
    SendRequestHandler _sendRequest;
};

} // namespace Com::Ombrix::Smartfox
