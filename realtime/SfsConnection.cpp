/*
 * Holds the current game-server client and turns requests and logins into its messages. Initialize
 * creates the client and has to come before Connect. Disconnect drops it, after which calls do
 * nothing, or Send returns false, until the next Initialize.
 */
#include "realtime/SfsConnection.h"

#include <cstdint>

namespace Com::Ombrix::Smartfox {

using namespace Platform::Realtime;

void SfsConnection::Initialize() { _sfs = std::make_shared<Client>(); }

void SfsConnection::Connect(const ClientSettings& config) {
    if (_sfs) _sfs->Connect(config);
}

void SfsConnection::AddEventListener(ClientEventType eventType, EventListener listener) {
    if (_sfs) _sfs->AddEventListener(eventType, std::move(listener));
}

void SfsConnection::RemoveAllEventListeners() {
    if (_sfs) _sfs->RemoveAllEventListeners();
}

void SfsConnection::ProcessEvents() {
    if (_sfs) _sfs->ProcessEvents();
}

bool SfsConnection::Send(const Request::IRequest& request) {
    // The pointer cast gives null for a request of another kind, which is then reported as not
    // sent.
    const auto* sfsRequest = dynamic_cast<const Request::ISfsRequest*>(&request);
    if (!sfsRequest || !_sfs || !_sfs->IsConnected()) return false;
    return _sfs->Send(ExtensionRequest{sfsRequest->Command().Value(), sfsRequest->Params().Value()});
}

void SfsConnection::Login(int clientVersion, const std::string& token) {
    if (!_sfs) return;
    auto params = ParamObject::NewInstance();
    // The version travels as 16 bits, so it has to fit in that range.
    params->PutShort("v", static_cast<std::int16_t>(clientVersion));
    params->PutUtfString("t", token);
    _sfs->Send(LoginRequest{"", "", "", std::move(params)});
}

void SfsConnection::Disconnect() {
    if (!_sfs) return;
    _sfs->Disconnect();
    _sfs.reset();
}

} // namespace Com::Ombrix::Smartfox
