#pragma once

#include "ui/core/BaseView.h"

#include "core/bus/ISubscriber.h"
#include "core/port/SessionPort.h"
#include "platform/base/Enumerator.h"
#include "platform/base/Event.h"
#include "platform/engine/Ref.h"
#include "realtime/data/DisconnectType.h"
#include "webservice/auth/AuthMessages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Account {
struct AccountExistArgs;
struct ConfirmUnbindAccountArgs;
struct UnbindAccountArgs;
}
namespace Com::Ombrix::WebService::Application {
struct MusicSettingChangedArgs;
struct SoundSettingChangedArgs;
}
namespace Com::Ombrix::WebService::Friend {
struct FriendEventArgs;
}
namespace Com::Ombrix::WebService::Statistics {
struct OnlineTimeLoadedArgs;
}
namespace Com::Ombrix::WebService::Version {
struct CheckVersionArgs;
}
namespace Com::Ombrix::Smartfox::Table {
struct LeaveTableArgs;
}

namespace Com::Ombrix::Core {

// The application shell: one persistent view, from the first home scene to the end of the process,
// that glues the services together. It starts the application and signs in, reacts to the three
// sign-in outcomes of the bus, ends everything that depends on a sign-in when a server says so,
// connects the game server once the bets are known, switches scenes on table joins and leaves,
// handles the back key and shows the prompts that belong to no screen. The first controller is
// Instance; a later one destroys its own object.
class Controller : public View::BaseView,
                   public ISessionPort,
                   public ISubscriber<WebService::Auth::LogOutComplete>,
                   public ISubscriber<WebService::Auth::AuthorizeComplete>,
                   public ISubscriber<WebService::Auth::AuthorizeFail> {
public:
    using Sender = Base::Event<>::Sender;

    enum class FPSType : std::int32_t { Slow = 30, Fast = 60 };

    static Controller* Instance() { return _instance.Get(); }

    // Chooses the "HD_" scenes; the scene may set it on the component.
    bool IsTablet = true;
    // Raised with the controller as sender by the back key while the player is at a table.
    Base::Event<> BackButtonInGameHandler;

    bool DeviceIsTablet() const override { return IsTablet; }
    Base::Event<>& BackButtonInGame() override { return BackButtonInGameHandler; }

    // Decided at each leave of a table for the home screen: a game was played at a table that is not
    // special. Consumed after the next home-scene load.
    bool IsShowFreeAds = false;

    void SetFPS(FPSType type);

    // Sign-in entry points of the login screens. Each shows the loading popup first.
    void Login(const std::string& email, const std::string& pass) override;
    void LoginWithGuest(bool checkBind) override;
    void LoginWithFacebook(bool isAuto) override;
    void LoginWithGoogle() override;
    // Through the platform's own sign-in, where the system offers one.
    void LoginWithApple() override;
    // A guest sign-in without a stored token, else a reconnect with it.
    void AutoLogin();

    // Continuations of the platform sign-ins.
    void OnLoginFaceBookComplete(const std::string& token);
    void OnLoginGoogleComplete(const std::string& token, const std::string& error);
    void OnLoginGooogleError(const std::string& error);
    void OnLoginAppleComplete(const std::string& payload, const std::string& error);

    // The ads service's consent question and its answers.
    void CheckConsent();
    void OnConsentAccepted(Sender sender, const Base::EventArgs& e);
    void OnConsentDeclined(Sender sender, const Base::EventArgs& e);
    void OnConsentError(Sender sender, const std::string& errorCode);
    void SaveConsent(bool consent);

    // The bus messages.
    void OnEvent(const WebService::Auth::LogOutComplete& evt) override;
    void OnEvent(const WebService::Auth::AuthorizeComplete& evt) override;
    void OnEvent(const WebService::Auth::AuthorizeFail& evt) override;

    // Ends everything that depends on the sign-in, then tells the player why.
    void Disconnect(Data::DisconnectType disconnectType);
    void ShowMessage(Data::DisconnectType type);

    // Reports the games played offline since the last sign-in, once.
    void TrackGameOffline();

    // Handlers of the modules' events.
    void OnDisconnectSmartfox(Sender sender, const Data::DisconnectEventArgs& e);
    void OnLogged(Sender sender, const Base::EventArgs& e);
    void OnConnectionLost(Sender sender, const Base::EventArgs& e);
    void OnConnectionLive(Sender sender, const Base::EventArgs& e);
    void OnTableJoin(Sender sender, const Base::EventArgs& e);
    void OnTableLeave(Sender sender, const Smartfox::Table::LeaveTableArgs& e);
    void OnSelfJoin(Sender sender, const Base::EventArgs& e);
    void OnWebserviceUnavailable(Sender sender, const Base::EventArgs& e);
    void OnForbidden(Sender sender, const Base::EventArgs& e);
    void OnServiceMaintenance(Sender sender, const Base::EventArgs& e);
    void OnBetLoaded(Sender sender, const Base::EventArgs& e);
    void OnLoadProfile(Sender sender, const Base::EventArgs& e);
    void OnAppConfigLoaded(Sender sender, const Base::EventArgs& e);
    void OnSoundSettingChanged(Sender sender, const WebService::Application::SoundSettingChangedArgs& e);
    void OnMusicSettingChanged(Sender sender, const WebService::Application::MusicSettingChangedArgs& e);
    void OnLeagueRewarded(Sender sender, const Base::EventArgs& e);
    void OnLoginPlugin(Sender sender, const Base::EventArgs& e);
    void OnUnbindAccount(Sender sender, const WebService::Account::UnbindAccountArgs& e);
    void OnAccountExistError(Sender sender, const WebService::Account::AccountExistArgs& e);
    void OnCompleteLoginPlugin(Sender sender, const Base::EventArgs& e);
    void OnConfirmUnbindAccount(Sender sender, const WebService::Account::ConfirmUnbindAccountArgs& e);
    void OnBindSuccess(Sender sender, const Base::EventArgs& e);
    void CheckVersionComplete(Sender sender, const WebService::Version::CheckVersionArgs& e);
    void OnWarningChat(Sender sender, const Base::EventArgs& e);
    void OnFriendLoaded(Sender sender, const Base::EventArgs& e);
    void OnFriendRetrieved(Sender sender, const Base::EventArgs& e);
    void OnFriendChatAdded(Sender sender, const WebService::Friend::FriendEventArgs& e);
    void OnFriendChatRemoved(Sender sender, const WebService::Friend::FriendEventArgs& e);
    void OnCompleteLoadScene(Sender sender, const int& sceneId);
    void OnRewardClaimed(Sender sender, const Base::EventArgs& e);
    void OnResentReceiptTaken(Sender sender, const Base::EventArgs& e);
    void OnOnlineTimeLoaded(Sender sender, const WebService::Statistics::OnlineTimeLoadedArgs& e);
    // An ad is displayed; the provider's name.
    void OnShowAds(Sender sender, const std::string& provider);
    // The interstitial's completion: nothing follows it.
    void OnShowInterstitialComplete() {}

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnAddEvent() override;
    // Only when the controller goes: the modules outlive it and must not call into it.
    void OnRemoveEvent() override;

private:
    Base::Enumerator StartApplicationRoutine();
    void StartApplication();
    Base::Enumerator ShowLeagueRewardRoutine();
    void HandleBackKey();
    void ReloadCredit();

    // Adds the handler to the source's event for as long as the controller listens.
    template <class Source, class Args>
    void Listen(const std::shared_ptr<Source>& source, Base::Event<Args> Source::*event,
                void (Controller::*handler)(Sender, const Args&));

    static inline Engine::Ref<Controller> _instance;

    // Every handler the controller has added, taken off when it stops listening.
    std::vector<Base::Subscription> _subscriptions;
};

} // namespace Com::Ombrix::Core
