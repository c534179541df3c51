/*
 * Keeps a game-server session going across connection attempts, each made with a fresh client
 * whose events arrive through OnSFSEventHandler. A successful connection leads to a login, and the
 * login starts the pings and lifts the connection pause. A loss either raises DisconnectHandler,
 * when a final reason is pending, or pauses the modules and starts the retry timer, whose tick
 * disposes of the client and connects again. _disconnectType carries the reason from a moderator
 * message to the loss. UpdateSmartfox has to be called regularly, as it pumps the events that
 * drive all this.
 */
#include "realtime/SmartfoxManager.h"

#include "core/utils/ParseInteger.h"
#include "realtime/game/common/BaseGameManager.h"
#include "realtime/request/SfsRequestManager.h"

namespace Com::Ombrix::Smartfox {

using Data::DisconnectType;
using Platform::Realtime::ClientEvent;
using Platform::Realtime::ClientEventType;

namespace {
} // namespace

SmartfoxManager::SmartfoxManager(const Config::ISFSConfig& sfsConfig, TokenSource sessionToken)
    : _pingRequest("s.0", Platform::Realtime::ParamObject::NewInstance()),
      _sessionToken(std::move(sessionToken)),
      _pingTimer(_keepSessionTime, 0, [this](Timer& timer) { OnPingTimerTick(timer); }),
      _connectionLostTimer(KEEP_PING_TIME, 0, [this](Timer& timer) { OnPing(timer); }) {
    // Only stores the settings; no connection is made until the overload without arguments runs.
    Initialize(sfsConfig);
}

// The client goes first: its listeners point into this object.
SmartfoxManager::~SmartfoxManager() { _sfsConnection.Disconnect(); }

Platform::Realtime::ClientSettings SmartfoxManager::ConnectionSettings(const Config::ISFSConfig& sfsConfig) {
    Platform::Realtime::ClientSettings settings;
    settings.host = sfsConfig.Host();
    settings.port = static_cast<std::uint16_t>(sfsConfig.Port());
    settings.zone = sfsConfig.Zone();
    settings.debug = false;
    settings.httpPort = 80;
    settings.useTunnelling = false;
    settings.useTls = sfsConfig.UseTls();
    settings.extraCaFile = sfsConfig.ExtraCaFile();
    return settings;
}

void SmartfoxManager::Initialize(const Config::ISFSConfig& sfsConfig) {
    _sfsConfig = ConnectionSettings(sfsConfig);
    _clientVersion = sfsConfig.ClientVersion();
}

void SmartfoxManager::InitializeModule(std::vector<std::shared_ptr<ISfsModule>> modules) {
    // Built first, because the next line moves the list away.
    _requestManager = std::make_unique<Request::SfsRequestManager>(modules, _sfsConnection);
    _moduleManager = std::make_unique<SfsModuleManager>(std::move(modules));
}

void SmartfoxManager::Initialize() {
    _sfsConnection.Initialize();
    const auto onEvent = [this](const ClientEvent& evt) { OnSFSEventHandler(evt); };
    for (const auto type : {ClientEventType::Connection, ClientEventType::ConnectionLost, ClientEventType::LoginError,
                            ClientEventType::Login, ClientEventType::Logout, ClientEventType::ModeratorMessage}) {
        _sfsConnection.AddEventListener(type, onEvent);
    }
    // The module listener is added only if InitializeModule has already run.
    if (_moduleManager) {
        _sfsConnection.AddEventListener(ClientEventType::ExtensionResponse,
                                        [this](const ClientEvent& evt) { _moduleManager->OnExtensionResponse(evt); });
        _moduleManager->Initialize();
    }
    // Comes after the listeners, so that no event of the new connection is missed.
    _sfsConnection.Connect(_sfsConfig);
}

void SmartfoxManager::Login() { _sfsConnection.Login(_clientVersion, _sessionToken ? _sessionToken() : std::string()); }

void SmartfoxManager::Dispose() {
    if (_moduleManager) _moduleManager->Dispose();
    // Listeners go before the disconnect, so nothing it raises can come back here as a loss and
    // start another retry.
    _sfsConnection.RemoveAllEventListeners();
    _sfsConnection.Disconnect();
}

Base::Enumerator SmartfoxManager::Process() {
    while (true) {
        UpdateSmartfox();
        co_yield nullptr;
    }
}

void SmartfoxManager::UpdateSmartfox() {
    // Runs even while paused, so logins and losses are still handled during a scene load. The
    // pause is read afterwards, so a loss found in this call already holds the modules back.
    _sfsConnection.ProcessEvents();
    if (!_isPause && _moduleManager) _moduleManager->Process(_isPause);
}

void SmartfoxManager::OnSFSEventHandler(const ClientEvent& evt) {
    switch (evt.type) {
        case ClientEventType::ModeratorMessage: HandleModeratorMessage(evt.params); break;
        case ClientEventType::Connection: HandleConnection(evt.params); break;
        case ClientEventType::ConnectionLost: HandleConnectionLost(); break;
        case ClientEventType::LoginError: HandleLoginError(evt.params); break;
        case ClientEventType::Login: OnLogin(); break;
        default: break;
    }
}

void SmartfoxManager::HandleConnection(const Base::Table& param) {
    if (!param.GetBool("success")) {
        _refusedAttempts.Fail();
        return RetryConnection();
    }
    _refusedAttempts.Succeed();
    // Otherwise the next retry tick would replace the client that has just connected.
    _connectionLostTimer.StopTimer();
    _forceLoginCounter = 0;
    Login();
    // Only a login clears the type, so after a loss it is still set here and the event marks a
    // reconnection. On a first connection it is normally None and nothing is raised.
    if (_disconnectType != DisconnectType::None) OnConnectionLive();
}

void SmartfoxManager::OnLogin() {
    // Lifts only the connection's own reason; a scene load in progress keeps the modules paused.
    SetPaused(_connectionPaused, false);
    _pingTimer.StartTimer(0, true);
    // Cleared before the handlers run, so a later loss is not judged by the old reason.
    _disconnectType = DisconnectType::None;
    OnLogged();
}

void SmartfoxManager::HandleLoginError(const Base::Table& param) {
    const int errorCode = param.GetInt("errorCode");
    if (errorCode == GENERIC_LOGIN_ERROR_CODE) {
        // The generic error carries its reason as text: 1 means an unsupported client version,
        // another number gives WebSocketError, and text that is no number gives Forbidden.
        const auto reason = Utils::Detail::ParseInt64(param.GetString("errorMessage"));
        if (!reason) return OnDisconnect(DisconnectType::Forbidden);
        OnDisconnect(*reason == CLIENT_VERSION_UNSUPPORT ? DisconnectType::ClientVersionUnsupport
                                                         : DisconnectType::WebSocketError);
    } else if (errorCode == ALREADY_LOGIN_ERROR_CODE) {
        // The first three such errors each log in again on the same connection; the fourth gives
        // KickOut. A new connection resets the count, a login does not.
        if (_forceLoginCounter < TRY_LOGIN_TIME) {
            ++_forceLoginCounter;
            Login();
        } else {
            OnDisconnect(DisconnectType::KickOut);
        }
    }
}

void SmartfoxManager::HandleModeratorMessage(const Base::Table& param) {
    // Only records the reason; the next connection loss acts on it.
    if (param.ContainsKey("message")) SetDiconnectType(param.GetString("message"));
}

// A text not listed here leaves the pending reason unchanged.
void SmartfoxManager::SetDiconnectType(const std::string& message) {
    if (message == "maintenance") _disconnectType = DisconnectType::Maintenance;
    else if (message == "ban") _disconnectType = DisconnectType::Ban;
    else if (message == "unknown") _disconnectType = DisconnectType::WebSocketError;
    else if (message == "delete") _disconnectType = DisconnectType::Delete;
    else if (message == "kick") _disconnectType = DisconnectType::KickOut;
}

void SmartfoxManager::HandleConnectionLost() {
    // A reason the server gave earlier is kept; only a loss without one becomes ConnectionLost.
    if (_disconnectType == DisconnectType::None) _disconnectType = DisconnectType::ConnectionLost;
    // These two types are worth a reconnection. Others, such as a ban or maintenance, are reported
    // and no retry starts.
    if (_disconnectType != DisconnectType::ConnectionLost && _disconnectType != DisconnectType::WebSocketError) {
        return OnDisconnect(_disconnectType);
    }
    // Paused before the event is raised, so queued messages wait for the next login.
    SetPaused(_connectionPaused, true);
    _pingTimer.StopTimer();
    OnConnectionLost();
    RetryConnection();
}

void SmartfoxManager::RetryConnection() {
    _connectionLostTimer.ResetTimer();
    _connectionLostTimer.Repeat = 0;
    _connectionLostTimer.Delay = KEEP_PING_TIME;
    // A refused attempt fails at once. The first is tried again at once, the next ones after a
    // growing wait, so that every client of a game server that is down does not storm it.
    const double wait = _refusedAttempts.Failures() > 1 ? _refusedAttempts.Remaining() : 0;
    // The failure count is 0 after a plain loss and 1 after the first refusal, so neither waits;
    // from 2 on, Remaining() sets the delay.
    if (wait > 0) _connectionLostTimer.StartTimer(static_cast<float>(wait));
    else _connectionLostTimer.StartTimer(0, true);
}

void SmartfoxManager::OnPing(Timer&) {
    // After a wait, an attempt that hangs is again replaced at the usual pace.
    _connectionLostTimer.Delay = KEEP_PING_TIME;
    // A table played against the offline server needs no game server.
    if (const auto game = GetModule<Game::Common::BaseGameManager>(); game && game->IsOffline)
        return _connectionLostTimer.StopTimer();
    // The timer keeps running, so an attempt that never answers is replaced at the next tick; a
    // successful connection stops it.
    Dispose();
    Initialize();
}

// The result is ignored: a ping that falls due while not connected is simply dropped.
void SmartfoxManager::OnPingTimerTick(Timer&) { _sfsConnection.Send(_pingRequest); }

void SmartfoxManager::OnDisconnect(DisconnectType type) { DisconnectHandler.Raise(this, Data::DisconnectEventArgs{type}); }

void SmartfoxManager::OnLogged() { LoggedHandler.Raise(this); }

void SmartfoxManager::OnConnectionLost() { ConnectionLostHandler.Raise(this); }

void SmartfoxManager::OnConnectionLive() { ConnectionLiveHandler.Raise(this); }

} // namespace Com::Ombrix::Smartfox
