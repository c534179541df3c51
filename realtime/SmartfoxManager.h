#pragma once

#include "core/config/IGameConfig.h"
#include "core/helpers/InternetHelper.h"
#include "core/timer/Backoff.h"
#include "core/timer/TimerManager.h"
#include "platform/base/Enumerator.h"
#include "platform/base/Event.h"
#include "platform/base/Table.h"
#include "platform/realtime/Client.h"
#include "realtime/SfsConnection.h"
#include "realtime/data/DisconnectType.h"
#include "realtime/module/SfsModuleManager.h"
#include "realtime/request/Request.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Com::Ombrix::Smartfox {

// The facade of the game-server client: connects, logs in with the REST session token, keeps the
// login alive, reconnects after a loss, turns server-given reasons into a DisconnectType and pumps
// the client's events and the queued server messages once per frame. Main thread only; the timers
// need a TimerManager.
class SmartfoxManager {
public:
    static constexpr int ALREADY_LOGIN_ERROR_CODE = 6;
    static constexpr int GENERIC_LOGIN_ERROR_CODE = 28;
    static constexpr int CLIENT_VERSION_UNSUPPORT = 1;
    static constexpr int KEEP_PING_TIME = 3;
    static constexpr int TRY_LOGIN_TIME = 3;

    // Where the login reads the current REST session token (AuthManager's Token).
    using TokenSource = std::function<std::string()>;

    SmartfoxManager(const Config::ISFSConfig& sfsConfig, TokenSource sessionToken);
    SmartfoxManager(const SmartfoxManager&) = delete;
    SmartfoxManager& operator=(const SmartfoxManager&) = delete;
    ~SmartfoxManager();

    // Raised with the facade as sender.
    Base::Event<Data::DisconnectEventArgs> DisconnectHandler;
    Base::Event<> LoggedHandler;
    Base::Event<> ConnectionLostHandler;
    Base::Event<> ConnectionLiveHandler;

    // TLS on the production port, verified against the system's certificates.
    static Platform::Realtime::ClientSettings ConnectionSettings(const Config::ISFSConfig& sfsConfig);

    void Initialize(const Config::ISFSConfig& sfsConfig);
    // Once, before any connection.
    void InitializeModule(std::vector<std::shared_ptr<ISfsModule>> modules);
    // Starts a connection with a fresh client.
    void Initialize();
    // With the REST session token of the moment.
    void Login();
    // Leaves the pending reason, the pause flag, the re-login count, the timers and the inbound
    // queue as they are.
    void Dispose();

    // The endless per-frame pump for the task runner.
    Base::Enumerator Process();
    void UpdateSmartfox();

    template <class T>
    std::shared_ptr<T> GetModule() {
        return _moduleManager ? _moduleManager->Get<T>() : nullptr;
    }

    // A scene load's pause, held until the load ends: a login meanwhile must not hand the new
    // login's messages (a rejoin's seats and hands) to a scene that is not there yet.
    void Pause() { SetPaused(_loadPaused, true); }
    void Unpause() { SetPaused(_loadPaused, false); }
    bool IsPause() const { return _isPause; }

    // The connectivity probe's last answer; false while no probe exists.
    bool HasInternet() const {
        const auto* probe = Helper::InternetHelper::Instance();
        return probe && probe->HasInternet();
    }

private:
    using Timer = Helper::TimerManager::Timer;

    void OnSFSEventHandler(const Platform::Realtime::ClientEvent& evt);
    void HandleConnection(const Base::Table& param);
    void HandleConnectionLost();
    void HandleLoginError(const Base::Table& param);
    void HandleModeratorMessage(const Base::Table& param);
    void SetDiconnectType(const std::string& message);
    void RetryConnection();
    void OnPing(Timer& timer);
    void OnPingTimerTick(Timer& timer);
    void OnLogin();
    void SetPaused(bool& reason, bool paused) {
        reason = paused;
        _isPause = _loadPaused || _connectionPaused;
    }
    void OnDisconnect(Data::DisconnectType type);
    void OnLogged();
    void OnConnectionLost();
    void OnConnectionLive();

    static constexpr int _keepSessionTime = 15;

    Request::SfsRequest _pingRequest;
    Data::DisconnectType _disconnectType = Data::DisconnectType::None;
    int _forceLoginCounter = 0;
    bool _isPause = false;  // either reason below; the drain re-reads it before each message
    bool _loadPaused = false;
    bool _connectionPaused = false;
    SfsConnection _sfsConnection;
    Platform::Realtime::ClientSettings _sfsConfig;
    int _clientVersion = 0;
    TokenSource _sessionToken;
    std::unique_ptr<SfsModuleManager> _moduleManager;
    std::unique_ptr<Request::IRequestManager> _requestManager;
    Timer _pingTimer;
    Timer _connectionLostTimer;
    // Connection attempts refused in a row, which space the next ones out.
    Helper::Backoff _refusedAttempts;
};

} // namespace Com::Ombrix::Smartfox
