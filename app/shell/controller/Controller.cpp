/*
 * Drives a session from launch to disconnect, turning events of the web service and the game
 * server into popups, scene switches and further requests. Start leads through a coroutine to
 * AutoLogin; a completed authorization initializes the web service manager, loaded bets initialize
 * the game server manager, and the login there closes the loading popup. Disconnect stops and
 * disposes what was running, then ShowMessage picks what the player sees, which for some types is
 * a new AutoLogin. Web and realtime modules may be absent, so their lookups are tested for null
 * and the step is skipped. Loading popups are counted by owner name, so they must be closed under
 * the name that opened them.
 */
#include "app/shell/controller/Controller.h"

#include "screens/lobby/PopupShowHelper.h"
#include "ui/core/LoadScene.h"
#include "ui/popup/PopupManager.h"

#include "core/ads/AdsAdapter.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/engine/EngineHelper.h"
#include "core/global/GlobalManager.h"
#include "core/helpers/DeviceIndentifier.h"
#include "core/helpers/FacebookHelper.h"
#include "core/helpers/GoogleHelper.h"
#include "core/helpers/InternetHelper.h"
#include "core/language/LanguageManager.h"
#include "core/language/TextFormat.h"
#include "core/notification/LocalNotificationHelper.h"
#include "core/notification/PushNotificationHelper.h"
#include "core/notification/RateHelper.h"
#include "core/purchase/PurchaseJournal.h"
#include "core/sound/SoundManager.h"
#include "core/storage/StorageManager.h"
#include "core/timer/TimerManager.h"
#include "platform/base/Table.h"
#include "platform/engine/Application.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/text/TextLayout.h"
#include "platform/services/SystemSignIn.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/chat/ChatManager.h"
#include "realtime/game/common/BaseGameManager.h"
#include "realtime/push/FriendManager.h"
#include "realtime/push/ReportManager.h"
#include "realtime/table/TableManager.h"
#include "webservice/account/AccountManager.h"
#include "webservice/account/BindAccountManager.h"
#include "webservice/analytics/AnalyticsManager.h"
#include "webservice/application/ApplicationManager.h"
#include "webservice/auth/AuthManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/friend/FriendManager.h"
#include "webservice/game/DornvaleGameManager.h"
#include "webservice/game/GameManager.h"
#include "webservice/http/Loader.h"
#include "webservice/league/LeagueManager.h"
#include "webservice/message/AdminMessageManager.h"
#include "webservice/quest/QuestManager.h"
#include "webservice/statistics/StatisticsManager.h"
#include "webservice/totem/TotemManager.h"
#include "webservice/version/VersionManager.h"

#include <utility>

namespace Com::Ombrix::Core {

namespace {

using Data::DisconnectType;
using Storage::StorageKey;
using Storage::StorageManager;
using View::PopupName;
namespace Auth = WebService::Auth;

constexpr int TargetFrameRate = 60;
// Seconds between the reward event and its popup; ShowLeagueRewardRoutine looks at the screen only
// after they have passed.
constexpr float LeagueRewardDelay = 3;
// Used in both directions, when a table opens the game scene and when leaving it loads the home
// scene.
constexpr float MusicFadeTime = 1;

// Null when the web service manager does not exist yet or has no such module, so callers test the
// result before using it.
template <class Module>
std::shared_ptr<Module> WebModule() {
    const auto& ws = GlobalManager::wsManager();
    return ws ? ws->GetModule<Module>() : nullptr;
}

// The game server's counterpart of WebModule. Some class names exist on both sides: the
// FriendManager found here is asked for friends' states, while the one from WebModule holds the
// friend list, so the namespace in the template argument matters.
template <class Module>
std::shared_ptr<Module> RealtimeModule() {
    const auto& sf = GlobalManager::sfManager();
    return sf ? sf->GetModule<Module>() : nullptr;
}

// May be null, which is why the small helpers below wrap it: with no popup manager they do
// nothing.
View::PopupManager* Popups() { return View::PopupManager::Instance(); }

Helper::AnalyticsHelper& Analytics() { return Helper::AnalyticsHelper::Instance(); }

// Empty when there is no language manager; the sign-in requests then carry an empty locale.
std::string CurrentLocale() {
    const auto& language = GlobalManager::languageManager();
    return language ? language->CurrentLocale() : std::string();
}

// The owner is the key under which HideLoading must later be called. Sign-in uses None, unbinding
// an account uses Profile.
void ShowLoading(PopupName owner) {
    if (auto* popups = Popups()) popups->ShowLoading(owner);
}

void HideLoading(PopupName owner) {
    if (auto* popups = Popups()) popups->HideLoading(owner, false);
}

// The payload is whatever the named popup expects, here mostly a Base::Table; it is moved on, and
// stays empty for popups that need none.
void ShowPopup(PopupName name, std::any data = {}) {
    if (auto* popups = Popups()) popups->ShowPopup(name, std::move(data));
}

// Takes a translation key, not the text to show.
void ShowError(const std::string& contentKey) {
    if (auto* popups = Popups()) popups->ShowLocalizedErrorMessage(contentKey);
}

void ShowMaintenance() {
    if (auto* popups = Popups()) popups->ShowMaintenancePopup();
}

// Empties the queue of popups to show later and closes every open one, loading owners included.
void ClearPopups() {
    if (auto* popups = Popups()) {
        // The queue goes first, so that closing the open popups finds no waiting one to bring up
        // in their place.
        popups->RemoveAllShowPopup();
        popups->HideAll();
    }
}

// Stops all of the loader's requests, whichever module started them.
void StopRequests() {
    if (auto* loader = WebService::Loader::Instance()) loader->StopAll();
}

// Refreshes the flag that the game server's facade reports as HasInternet.
void ProbeInternet(Helper::InternetHelper::Callback callback = nullptr) {
    if (auto* probe = Helper::InternetHelper::Instance()) probe->CheckAvailability(std::move(callback));
}

// Without a table module the answer is OutGame, so code that asks behaves as if the player sat at
// no table: a new version may be announced, and the back key raises no in-game event.
Smartfox::Table::TableStatus TableStatus() {
    const auto table = RealtimeModule<Smartfox::Table::TableManager>();
    return table ? table->Status() : Smartfox::Table::TableStatus::OutGame;
}

// The confirmation popup, whose handler gets true for yes.
void ShowConfirmation(Base::Table data, std::function<void(bool)> handler) {
    // The table is a copy owned by this function, so adding the handler does not reach the
    // caller's data.
    data.Set("handler", std::move(handler));
    ShowPopup(PopupName::Confirmation, std::move(data));
}

// A yes/no question whose answer runs one of two actions.
void Ask(const std::string& messageKey, std::function<void()> onAccept, std::function<void()> onCancel) {
    // Both actions are held by value inside the handler, so they outlive the event arguments they
    // were taken from and can run whenever the player answers.
    ShowConfirmation(Base::Table{{"message", Language::Translate(messageKey)}},
                     [onAccept = std::move(onAccept), onCancel = std::move(onCancel)](bool yes) {
                         // Either action may be empty; the answer then just has no effect here.
                         const auto& action = yes ? onAccept : onCancel;
                         if (action) action();
                     });
}

// Used for the whole friend list and for a single added friend, so both reach the chat with the
// same fields filled.
Smartfox::Chat::ChatUser ChatUserOf(const WebService::Friend::Friend& friendRecord) {
    return Smartfox::Chat::ChatUser(friendRecord.AccountId, friendRecord.Name(), friendRecord.Avatar,
                                    friendRecord.FacebookId, friendRecord.Gender);
}

} // namespace

// ---- Life cycle ---------------------------------------------------------------------------------

void Controller::Awake() {
    // The first controller stays. A later one destroys its own game object and returns before it
    // can replace _instance or register anything.
    if (_instance) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    // The port is given a function, not a pointer, so each request for the session asks Instance()
    // anew.
    SessionPort::Provide([]() -> ISessionPort* { return Instance(); });
    // Keeps the controller alive across the scene switches that OnTableJoin and OnTableLeave
    // start.
    Engine::Object::DontDestroyOnLoad(GetGameObject());
    // The results are dropped: these two calls are made so that both helpers exist from here on.
    Helper::PushNotificationHelper::Instance();
    Presenters::PopupShowHelper::Instance();
}

void Controller::Start() {
    SetFPS(FPSType::Fast);
    // Keeps the screen from dimming or locking while the player only watches or waits.
    Engine::Screen::SetSleepTimeout(Engine::Screen::NeverSleep);
    Init();
    AddEvent();
    // Last, so that Init and AddEvent have run before the first sign-in request can bring an
    // answer.
    StartCoroutine(StartApplicationRoutine());
}

// The enumerator's numeric value is used as the frame rate itself, so a new FPSType member must be
// given the number of frames per second it stands for.
void Controller::SetFPS(FPSType type) { Engine::Application::SetTargetFrameRate(static_cast<int>(type)); }

Base::Enumerator Controller::StartApplicationRoutine() {
    // Puts off the launch to the end of the first frame, after the other work of that frame.
    co_yield Engine::WaitForEndOfFrame{};
    StartApplication();
}

// Sign-in does not wait for the internet probe. The two run side by side, and the probe only adds
// the disconnect popup when it finds no connection.
void Controller::StartApplication() {
    Analytics().TrackActiveEvent();
    Analytics().TrackLocalNotification();
    Helper::LocalNotificationHelper::LoadLocalNotification();
    AutoLogin();
    ProbeInternet([](bool hasInternet) {
        if (!hasInternet)
            if (auto* popups = Popups()) popups->ShowDisconnectPopup();
    });
}

// Called on both pausing and resuming; only the return to the foreground counts as activity. The
// launch itself is counted in StartApplication.
void Controller::OnApplicationPause(bool paused) {
    if (!paused) Analytics().TrackActiveEvent();
}

// The key is polled each frame; HandleBackKey returns at once on frames without a press.
void Controller::Update() { HandleBackKey(); }

// Subscribes a member function to an event of a shared module and stores the subscription, which
// is what lets OnRemoveEvent end it. A null source is passed over, so OnAddEvent needs no test for
// each module; the event is then not heard until OnAddEvent runs again.
template <class Source, class Args>
void Controller::Listen(const std::shared_ptr<Source>& source, Base::Event<Args> Source::*event,
                        void (Controller::*handler)(Sender, const Args&)) {
    if (source) _subscriptions.push_back(((*source).*event).Subscribe(this, handler));
}

void Controller::OnAddEvent() {
    using namespace WebService;
    const auto& sf = GlobalManager::sfManager();
    const auto table = RealtimeModule<Smartfox::Table::TableManager>();
    const auto& ws = GlobalManager::wsManager();
    const auto application = WebModule<Application::ApplicationManager>();
    const auto bind = WebModule<Account::BindAccountManager>();
    const auto friends = WebModule<Friend::FriendManager>();

    // The three game server events differ in weight: a disconnect tears the session down, a login
    // ends the sign-in, and a lost connection only clears popups while the managers are kept.
    Listen(sf, &Smartfox::SmartfoxManager::DisconnectHandler, &Controller::OnDisconnectSmartfox);
    Listen(sf, &Smartfox::SmartfoxManager::LoggedHandler, &Controller::OnLogged);
    Listen(sf, &Smartfox::SmartfoxManager::ConnectionLostHandler, &Controller::OnConnectionLost);
    Listen(table, &Smartfox::Table::TableManager::TableJoinHandler, &Controller::OnTableJoin);
    Listen(table, &Smartfox::Table::TableManager::TableLeaveHandler, &Controller::OnTableLeave);
    Listen(table, &Smartfox::Table::TableManager::SelfJoinTable, &Controller::OnSelfJoin);
    Listen(ws, &WSManager::ServiceUnavailableHandler, &Controller::OnWebserviceUnavailable);
    Listen(WebModule<Account::AccountManager>(), &Account::AccountManager::LoadProfileHandler, &Controller::OnLoadProfile);
    Listen(application, &Application::ApplicationManager::SoundSettingChangedHandler, &Controller::OnSoundSettingChanged);
    Listen(application, &Application::ApplicationManager::MusicSettingChangedHandler, &Controller::OnMusicSettingChanged);
    Listen(WebModule<League::LeagueManager>(), &League::LeagueManager::LeagueRewardedHandler, &Controller::OnLeagueRewarded);
    Listen(bind, &Account::BindAccountManager::LoginPluginHandler, &Controller::OnLoginPlugin);
    Listen(bind, &Account::BindAccountManager::UnbindAccountHandler, &Controller::OnUnbindAccount);
    Listen(bind, &Account::BindAccountManager::AccountExistErrorHandler, &Controller::OnAccountExistError);
    Listen(bind, &Account::BindAccountManager::CompleteLoginPluginHandler, &Controller::OnCompleteLoginPlugin);
    Listen(bind, &Account::BindAccountManager::ConfirmUnbindAcccountHandler, &Controller::OnConfirmUnbindAccount);
    Listen(bind, &Account::BindAccountManager::BindSuccessHandler, &Controller::OnBindSuccess);
    Listen(WebModule<Version::VersionManager>(), &Version::VersionManager::CheckVersionCompleteHandler,
           &Controller::CheckVersionComplete);
    Listen(RealtimeModule<Smartfox::Chat::ChatManager>(), &Smartfox::Chat::ChatManager::WarnHandler, &Controller::OnWarningChat);
    // This event has a second handler further down: OnFriendLoaded hands the list to the chat,
    // OnFriendRetrieved asks the game server for the friends' states.
    Listen(friends, &Friend::FriendManager::FriendLoadedHandler, &Controller::OnFriendLoaded);
    Listen(ws, &WSManager::ForbiddenHandler, &Controller::OnForbidden);
    Listen(ws, &WSManager::ServiceMaintenanceHandler, &Controller::OnServiceMaintenance);
    // The scene switcher and the ads adapter are plain pointers, which Listen does not accept, so
    // they are tested and subscribed by hand.
    if (auto* switcher = View::LoadScene::Instance()) {
        _subscriptions.push_back(switcher->CompleteLoadSceneHandler.Subscribe(this, &Controller::OnCompleteLoadScene));
    }
    Listen(sf, &Smartfox::SmartfoxManager::ConnectionLiveHandler, &Controller::OnConnectionLive);
    Listen(friends, &Friend::FriendManager::FriendLoadedHandler, &Controller::OnFriendRetrieved);
    Listen(friends, &Friend::FriendManager::FriendChatAddedHandler, &Controller::OnFriendChatAdded);
    Listen(friends, &Friend::FriendManager::FriendChatRemovedHandler, &Controller::OnFriendChatRemoved);
    Listen(WebModule<Totem::TotemManager>(), &Totem::TotemManager::RewardClaimedHandler, &Controller::OnRewardClaimed);
    Listen(WebModule<Game::GameManager>(), &Game::GameManager::BetsLoadedHandler, &Controller::OnBetLoaded);
    Listen(WebModule<Statistics::StatisticsManager>(), &Statistics::StatisticsManager::OnlineTimeLoadedHandler,
           &Controller::OnOnlineTimeLoaded);
    if (auto* ads = GlobalManager::Ads()) {
        _subscriptions.push_back(ads->ShowHandler.Subscribe(this, &Controller::OnShowAds));
        _subscriptions.push_back(ads->ConsentAcceptedHandler.Subscribe(this, &Controller::OnConsentAccepted));
        _subscriptions.push_back(ads->ConsentDeclinedHandler.Subscribe(this, &Controller::OnConsentDeclined));
        _subscriptions.push_back(ads->ConsentErrorHandler.Subscribe(this, &Controller::OnConsentError));
    }
    Listen(application, &Application::ApplicationManager::ConfigLoadedHandler, &Controller::OnAppConfigLoaded);
    // A static event with no owning object, so there is nothing to test for null.
    _subscriptions.push_back(
        Payment::PurchaseKeeper::ResentReceiptTaken.Subscribe(this, &Controller::OnResentReceiptTaken));
}

void Controller::OnRemoveEvent() {
    // One clear gives up all that OnAddEvent stored, whether it came through Listen or was added
    // by hand.
    _subscriptions.clear();
}

// ---- Sign-in ------------------------------------------------------------------------------------

void Controller::Login(const std::string& email, const std::string& pass) {
    // The loading popup opened here spans several steps: authorization, web service set-up, bets
    // and the game server's login. OnLogged closes it in the end, or the AuthorizeFail handler if
    // authorization is refused. The other sign-in methods rely on the same two places.
    ShowLoading(PopupName::None);
    if (const auto auth = WebModule<Auth::AuthManager>())
        auth->EmailAuth(Helper::DeviceIndentifier::UUID(), email, pass, GlobalManager::PublishStore);
}

// The guest account is found by the device identifier alone. Launch and the recovery from a
// refused token or a deleted account pass true for checkBind.
void Controller::LoginWithGuest(bool checkBind) {
    ShowLoading(PopupName::None);
    if (const auto auth = WebModule<Auth::AuthManager>())
        auth->LoginWithGuest(Helper::DeviceIndentifier::UUID(), CurrentLocale(), GlobalManager::PublishStore, checkBind);
}

void Controller::LoginWithFacebook(bool isAuto) {
    ShowLoading(PopupName::None);
    // The answer may come much later, so the callback holds an engine reference and tests it: once
    // the controller is gone the answer is dropped.
    Helper::FacebookHelper::LogIn(
        [self = Engine::Ref<Controller>(this)](const std::string& token) {
            if (self) self->OnLoginFaceBookComplete(token);
        },
        isAuto);
}

void Controller::LoginWithGoogle() {
    ShowLoading(PopupName::None);
    const Engine::Ref<Controller> self = this;
    // Two callbacks share the same reference: the first gets a code, perhaps with an error beside
    // it, the second only an error. Each path that ends without a code closes the loading popup
    // itself.
    Helper::GoogleHelper::LogIn(
        [self](const std::string& code, const std::string& error) {
            if (self) self->OnLoginGoogleComplete(code, error);
        },
        [self](const std::string& error) {
            if (self) self->OnLoginGooogleError(error);
        });
}

// The platform's own sign-in answers through the same continuation a native bridge would call, so a
// system without it ends with the failure message instead of a loading popup that nothing closes.
void Controller::LoginWithApple() {
    ShowLoading(PopupName::None);
    Platform::SystemSignIn::Instance().SignIn([self = Engine::Ref<Controller>(this)](const Platform::SystemSignInResult& result) {
        if (self) self->OnLoginAppleComplete(result.Payload, result.Error);
    });
}

// Chooses between resuming and starting as a guest by the stored token alone: with an empty token
// and a stored account id of 42, the id is ignored and LoginWithGuest runs. Also called after a
// Forbidden disconnect and after the player confirms a kick-out, when the token is still stored.
void Controller::AutoLogin() {
    const std::string token = StorageManager::Load(StorageKey::OmbrixToken, "");
    const int accountId = StorageManager::LoadInt(StorageKey::AccountId, 0);
    if (token.empty()) {
        LoginWithGuest(true);
        return;
    }
    // Opened only on this branch, because LoginWithGuest opens its own.
    ShowLoading(PopupName::None);
    if (const auto auth = WebModule<Auth::AuthManager>())
        auth->Reconnect(Helper::DeviceIndentifier::UUID(), token, accountId, GlobalManager::PublishStore);
}

void Controller::OnLoginFaceBookComplete(const std::string& token) {
    // An empty token is the sign of failure here, as no separate error is passed. No authorization
    // request follows, so the loading popup has to be closed now.
    if (token.empty()) {
        HideLoading(PopupName::None);
        ShowError("MESSAGE_POPUP_LOGIN_FACEBOOK_FAIL");
        return;
    }
    if (const auto auth = WebModule<Auth::AuthManager>())
        auth->FacebookAuth(Helper::DeviceIndentifier::UUID(), token, CurrentLocale(), GlobalManager::PublishStore);
}

void Controller::OnLoginGoogleComplete(const std::string& token, const std::string& error) {
    // The error and the token are judged separately: a token that arrives with an error is
    // recorded and still used to sign in, while an empty token without an error fails with nothing
    // recorded.
    if (!error.empty()) Analytics().TrackLoginError("Google", error);
    if (token.empty()) {
        HideLoading(PopupName::None);
        ShowError("MESSAGE_POPUP_LOGIN_GOOGLE_FAIL");
        return;
    }
    if (const auto auth = WebModule<Auth::AuthManager>())
        auth->GoogleAuth(Helper::DeviceIndentifier::UUID(), token, CurrentLocale(), GlobalManager::PublishStore);
}

// The sign-in broke off before giving any code. It is recorded as an authentication error, apart
// from the login errors above, and the player is asked to try again.
void Controller::OnLoginGooogleError(const std::string& error) {
    if (!error.empty()) Analytics().TrackAuthError("Google", error);
    HideLoading(PopupName::None);
    ShowError("MESSAGE_POPUP_TRY_LOGIN_AGAIN");
}

void Controller::OnLoginAppleComplete(const std::string& payload, const std::string& error) {
    // Unlike the Google path, the error is looked at only when the payload is empty, and is then
    // recorded even if it is an empty text.
    if (payload.empty()) {
        Analytics().TrackLoginError("Apple", error);
        HideLoading(PopupName::None);
        ShowError("MESSAGE_POPUP_LOGIN_APPLE_FAIL");
        return;
    }
    if (const auto auth = WebModule<Auth::AuthManager>())
        auth->AppleAuth(Helper::DeviceIndentifier::UUID(), payload, CurrentLocale(), GlobalManager::PublishStore);
}

// ---- Consent ------------------------------------------------------------------------------------

void Controller::CheckConsent() {
    // The answer comes back through the three consent handlers. Without ads nobody is asked and
    // nothing is stored.
    if (auto* ads = GlobalManager::Ads()) ads->AskUserConsent();
}

void Controller::OnConsentAccepted(Sender, const Base::EventArgs&) {
    Analytics().TrackConsentAgree();
    SaveConsent(true);
}

void Controller::OnConsentDeclined(Sender, const Base::EventArgs&) {
    Analytics().TrackConsentDeny();
    SaveConsent(false);
}

// Nothing is saved on an error, so an answer stored earlier stays as it was.
void Controller::OnConsentError(Sender, const std::string& errorCode) { Analytics().TrackAdsConsentError(errorCode); }

void Controller::SaveConsent(bool consent) { StorageManager::Save(StorageKey::ConsentAgreement, consent); }

// ---- Bus messages -------------------------------------------------------------------------------

void Controller::OnEvent(const Auth::LogOutComplete&) { Disconnect(DisconnectType::LogOut); }

void Controller::OnEvent(const Auth::AuthorizeComplete&) {
    // The web modules are initialized only once the account is authorized.
    if (const auto& ws = GlobalManager::wsManager()) ws->Initialize();
    TrackGameOffline();
}

// Reports the games counted offline and then drops the counter, so they are not reported twice: a
// stored 3 is sent as 3, and the next authorization sends 0 unless new games were counted.
void Controller::TrackGameOffline() {
    Analytics().TrackGameOffline(StorageManager::LoadInt(StorageKey::OfflineGameCounter, 0));
    StorageManager::Remove(StorageKey::OfflineGameCounter);
}

void Controller::OnEvent(const Auth::AuthorizeFail& evt) {
    // Must come before the switch: LoginWithGuest below opens the loading popup under the same
    // owner, and closing it afterwards would hide the new attempt.
    HideLoading(PopupName::None);
    switch (evt.Reason) {
    case Auth::AuthFailedReason::InvalidToken: {
        // Read before it is removed two steps below; afterwards it would read as None, and a
        // Facebook player would be signed in as a guest instead of being offered a choice.
        const int loginType = StorageManager::LoadInt(StorageKey::LoginType, static_cast<int>(Auth::LoginType::None));
        StorageManager::Remove(StorageKey::LoginType);
        // Without this the next AutoLogin would present the refused token again.
        StorageManager::Remove(StorageKey::OmbrixToken);
        // A Facebook player gets the account choice; with another or no stored type, play goes on
        // as a guest. The message about the changed token follows in both cases.
        if (loginType == static_cast<int>(Auth::LoginType::Facebook)) ShowPopup(PopupName::SwitchAccount);
        else LoginWithGuest(true);
        ShowError("MESSAGE_POPUP_TOKEN_CHANGE");
        break;
    }
    case Auth::AuthFailedReason::AccountNotExist: ShowError("MESSAGE_POPUP_ACCOUNT_NOT_EXIST"); break;
    case Auth::AuthFailedReason::AccountDeleted:
        LoginWithGuest(true);
        ShowError("MESSAGE_POPUP_ACCOUNT_DELETED_CONTENT");
        break;
    case Auth::AuthFailedReason::WrongPassword: ShowError("MESSAGE_POPUP_LOGIN_FAIL"); break;
    case Auth::AuthFailedReason::AccountBanned: ShowError("MESSAGE_POPUP_USER_BANNED_MESSAGE"); break;
    // Offers another account instead of an error text, unlike the similarly named AccountNotExist
    // above.
    case Auth::AuthFailedReason::AccountNotFound: ShowPopup(PopupName::SwitchAccount); break;
    default: break;
    }
}

void Controller::OnLoadProfile(Sender, const Base::EventArgs&) {
    const auto account = WebModule<WebService::Account::AccountManager>();
    if (const auto* profile = account ? account->Profile() : nullptr) {
        // Copied: the locale change may reach the profile.
        const std::string locale = profile->Locale;
        account->UpdateLocale(locale);
        if (const auto& language = GlobalManager::languageManager()) language->LoadTranslations(locale);
    }
    // Outside the profile test, so consent is asked for even when no profile is at hand.
    CheckConsent();
}

void Controller::OnAppConfigLoaded(Sender, const Base::EventArgs&) {
    if (const auto account = WebModule<WebService::Account::AccountManager>()) account->UpdateBindingStatus();
}

// ---- Disconnects and reconnection ---------------------------------------------------------------

void Controller::Disconnect(DisconnectType disconnectType) {
    // Requests, popups and timers are stopped before the managers are disposed, so that none of
    // them acts on a manager that is being taken down.
    StopRequests();
    ClearPopups();
    Presenters::PopupShowHelper::Instance().Dispose();
    Helper::TimerManager::StopAll();
    if (const auto& ws = GlobalManager::wsManager()) ws->Dispose();
    if (const auto& sf = GlobalManager::sfManager()) sf->Dispose();
    Analytics().Reset();
    // Only a log-out gives up the stored token and chat history. After the other types the token
    // remains, which is how AutoLogin can resume the same account after Forbidden or KickOut.
    if (disconnectType == DisconnectType::LogOut) {
        const auto auth = WebModule<Auth::AuthManager>();
        const auto loginType = auth ? auth->LoginType() : Auth::LoginType::None;
        if (loginType == Auth::LoginType::Facebook) Helper::FacebookHelper::LogOut();
        else if (loginType == Auth::LoginType::Google) Helper::GoogleHelper::LogOut();
        StorageManager::Remove(StorageKey::OmbrixToken);
        StorageManager::Remove(StorageKey::ChatHistory);
    }
    // Has to be last: ClearPopups above would close whatever this shows, and a sign-in started
    // here must not meet the clean-up.
    ShowMessage(disconnectType);
}

// Types without a case, LogOut among them, show nothing.
void Controller::ShowMessage(DisconnectType type) {
    switch (type) {
    // No popup: the client quietly signs in again with what is stored.
    case DisconnectType::Forbidden: AutoLogin(); break;
    case DisconnectType::WebSocketError:
    case DisconnectType::WebServiceError:
        if (auto* popups = Popups()) popups->ShowDisconnectPopup();
        break;
    case DisconnectType::KickOut:
        // The No button is switched off, so the popup offers only a confirmation, and that signs
        // the player in again. This keeps two devices on one account from pushing each other out
        // without end.
        ShowConfirmation(Base::Table{{"title", Language::Translate("MESSAGE_POPUP_ERROR_TITLE")},
                                     {"message", Language::Translate("MESSAGE_POPUP_KICKOUT")},
                                     {"enableNoButton", false}},
                         [self = Engine::Ref<Controller>(this)](bool yes) {
                             if (yes && self) self->AutoLogin();
                         });
        break;
    case DisconnectType::Ban: ShowError("MESSAGE_POPUP_USER_BANNED_MESSAGE"); break;
    case DisconnectType::Maintenance: ShowMaintenance(); break;
    case DisconnectType::Delete: ShowError("MESSAGE_POPUP_ACCOUNT_DELETED_CONTENT"); break;
    case DisconnectType::ClientVersionUnsupport:
        // True marks the running version as no longer supported; CheckVersionComplete passes false
        // for an update that is merely available.
        ShowPopup(PopupName::NewVersion, Base::Table{{"isDroppedVersion", true}});
        break;
    default: break;
    }
}

void Controller::OnForbidden(Sender, const Base::EventArgs&) { Disconnect(DisconnectType::Forbidden); }

// Stops the requests but disposes nothing, so the session's managers and the stored token stay in
// place behind the popup.
void Controller::OnServiceMaintenance(Sender, const Base::EventArgs&) {
    StopRequests();
    ShowMaintenance();
}

// Shows the same popup as maintenance but leaves running requests alone.
void Controller::OnWebserviceUnavailable(Sender, const Base::EventArgs&) { ShowMaintenance(); }

// The type carried by the event decides both whether the token is dropped and which message
// appears.
void Controller::OnDisconnectSmartfox(Sender, const Data::DisconnectEventArgs& e) { Disconnect(e.Type); }

// A lighter step than Disconnect: managers, timers and token are kept, so the session can go on
// when OnConnectionLive arrives.
void Controller::OnConnectionLost(Sender, const Base::EventArgs&) {
    ClearPopups();
    Presenters::PopupShowHelper::Instance().Dispose();
    ProbeInternet();
}

// Fetches again what may have changed while the connection was down: friends, messages, credit and
// bets.
void Controller::OnConnectionLive(Sender, const Base::EventArgs&) {
    ProbeInternet();
    if (const auto friends = WebModule<WebService::Friend::FriendManager>()) friends->LoadFriends();
    if (const auto messages = WebModule<WebService::Message::AdminMessageManager>()) messages->LoadMessages();
    if (const auto credit = WebModule<WebService::Credit::CreditManager>()) credit->ReloadCredit();
    if (const auto game = WebModule<Dornvale::WebService::Game::DornvaleGameManager>()) game->ReloadBet();
}

void Controller::OnLogged(Sender, const Base::EventArgs&) {
    if (auto* popups = Popups()) {
        // The no-connection popup is closed here too, since a login proves that the connection is
        // back.
        popups->HidePopup(PopupName::NoConnection, false, true);
        popups->HideLoading(PopupName::None, false);
    }
    // Asked for here and again when the friend list loads, because either may finish first; the
    // later of the two requests is made with both in place.
    if (const auto friends = RealtimeModule<Smartfox::Friend::FriendManager>()) friends->RequestFriendState();
}

// The game server is initialized only after the bets have arrived, which makes this the link
// between the web part of the start and the realtime part.
void Controller::OnBetLoaded(Sender, const Base::EventArgs&) {
    if (const auto& sf = GlobalManager::sfManager()) sf->Initialize();
}

// ---- Scene switches -----------------------------------------------------------------------------

void Controller::OnTableJoin(Sender, const Base::EventArgs&) {
    if (auto* popups = Popups()) popups->HideAll();
    const auto table = RealtimeModule<Smartfox::Table::TableManager>();
    // A replay keeps the current scene and music; only the popups were closed.
    if (table && table->IsReplayGame) return;
    if (auto* sound = Sound::SoundManager::Instance()) sound->FadeMusic(MusicFadeTime);
    if (auto* switcher = View::LoadScene::Instance()) switcher->Load(IsTablet, View::SceneId::Game);
}

void Controller::OnTableLeave(Sender, const Smartfox::Table::LeaveTableArgs& e) {
    // Leaving a replay changes neither the scene, nor the music, nor the advertisement flag. The
    // report ids below are reset in both cases.
    if (!e.IsReplay) {
        const auto table = RealtimeModule<Smartfox::Table::TableManager>();
        const auto game = RealtimeModule<Smartfox::Game::Common::BaseGameManager>();
        // Set before the home scene is loaded, because OnCompleteLoadScene reads it. A game played
        // at an ordinary table gives true; only watching, or a special table, gives false.
        IsShowFreeAds = table && game && game->IsPlayedGame && !table->IsSpecialTable();
        auto* switcher = View::LoadScene::Instance();
        // No fade when the home screen is already showing. A missing switcher counts as not being
        // there.
        if (!switcher || !switcher->OnHomeScreen())
            if (auto* sound = Sound::SoundManager::Instance()) sound->FadeMusic(MusicFadeTime);
        if (switcher) switcher->Load(IsTablet, View::SceneId::Home);
    }
    if (const auto reports = RealtimeModule<Smartfox::Report::ReportManager>()) reports->ResetIds();
}

void Controller::OnSelfJoin(Sender, const Base::EventArgs&) {
    auto* popups = Popups();
    // The test avoids opening the waiting popup a second time when it is already up.
    if (popups && !popups->IsActive(PopupName::Waiting)) popups->ShowIngamePopup(PopupName::Waiting);
}

// ---- Back key -----------------------------------------------------------------------------------

void Controller::HandleBackKey() {
    const auto* switcher = View::LoadScene::Instance();
    // Presses during a scene switch are ignored, as the screen they were meant for is going away.
    if ((switcher && switcher->IsLoadindScene()) || !Helper::EngineHelper::IsBackKey()) return;
    auto* popups = Popups();
    // An open popup takes the key before anything else, so one press never both closes a popup and
    // leaves a table.
    if (popups && popups->HasActivePopup()) {
        popups->HidePopupBackKey();
        return;
    }
    const auto auth = WebModule<Auth::AuthManager>();
    // Before sign-in there is no screen to go back to, so the key asks whether to quit the
    // application.
    if (!auth || !auth->IsLogin()) {
        ShowConfirmation(Base::Table{{"message", Language::Translate("CLOSE_GAME")}}, [](bool yes) {
            if (yes) Engine::Application::Quit();
        });
        return;
    }
    // Signed in but at no table, the key does nothing here.
    if (TableStatus() == Smartfox::Table::TableStatus::OutGame) return;
    // The controller does not decide what back means during a game: it passes the press to whoever
    // has subscribed.
    if (!BackButtonInGameHandler.Empty()) BackButtonInGameHandler.Raise(this);
}

// ---- After a game, and the prompts --------------------------------------------------------------

void Controller::OnCompleteLoadScene(Sender, const int& sceneId) {
    // The steps below belong to the return home; loading the game scene ends here.
    if (sceneId != View::SceneId::Home) return;
    if (const auto statistics = WebModule<WebService::Statistics::StatisticsManager>()) statistics->UpdateStats();
    const auto game = RealtimeModule<Smartfox::Game::Common::BaseGameManager>();
    const bool isWinner = game && game->IsWinner;
    // Without the configuration there is no threshold, so no prompt.
    const auto application = WebModule<WebService::Application::ApplicationManager>();
    const int rateGame = application ? application->RateGame() : -1;
    // The rating prompt goes before the advertisement, so a return home never starts both. When it
    // is shown, IsShowFreeAds keeps its value.
    if (Helper::RateHelper::Instance().ShowRate(rateGame, isWinner)) {
        ShowPopup(PopupName::Rating);
    } else if (IsShowFreeAds) {
        const auto credit = WebModule<WebService::Credit::CreditManager>();
        // Without the credit module the player's status is unknown, and no advertisement is shown.
        if (credit && credit->IsNonVip()) {
            // Cleared before the request, so one game leads to at most one advertisement even if
            // the home scene is loaded again.
            IsShowFreeAds = false;
            if (auto* ads = GlobalManager::Ads())
                ads->ShowInterstitial([self = Engine::Ref<Controller>(this)] {
                    if (self) self->OnShowInterstitialComplete();
                });
        }
    }
    if (const auto quests = WebModule<WebService::Quest::QuestManager>()) quests->Reload();
}

void Controller::OnLeagueRewarded(Sender, const Base::EventArgs&) { StartCoroutine(ShowLeagueRewardRoutine()); }

Base::Enumerator Controller::ShowLeagueRewardRoutine() {
    co_yield Engine::WaitForSeconds{LeagueRewardDelay};
    // Looked up after the wait, since three seconds are enough for the player to have changed
    // screens.
    const auto* switcher = View::LoadScene::Instance();
    auto* popups = Popups();
    if (!popups) co_return;
    // Away from the home screen the popup is queued for later instead of being put over a game.
    if (switcher && switcher->OnHomeScreen()) popups->ShowPopup(PopupName::LeagueReward);
    else popups->AddPopupToShow(PopupName::LeagueReward);
}

void Controller::CheckVersionComplete(Sender, const WebService::Version::CheckVersionArgs& e) {
    // At a table the news is dropped, not queued, so a game is not interrupted. With IsUpdate true
    // and IsDropped false the popup gets isDroppedVersion false.
    if ((e.IsUpdate || e.IsDropped) && TableStatus() == Smartfox::Table::TableStatus::OutGame)
        ShowPopup(PopupName::NewVersion, Base::Table{{"isDroppedVersion", e.IsDropped}});
}

void Controller::OnOnlineTimeLoaded(Sender, const WebService::Statistics::OnlineTimeLoadedArgs& e) {
    // Zero time online marks a player who has not played yet; only then is the tutorial queued.
    if (e.OnlineTime != 0) return;
    if (auto* popups = Popups()) popups->AddPopupToShow(PopupName::Tutorial);
}

// The event brings no new total that is used here, so the credit is fetched again.
void Controller::OnRewardClaimed(Sender, const Base::EventArgs&) { ReloadCredit(); }

// A receipt sent again after a start or a sign-in may have been credited before the game server's
// connection was up to push the new total.
void Controller::OnResentReceiptTaken(Sender, const Base::EventArgs&) { ReloadCredit(); }

void Controller::ReloadCredit() {
    if (const auto credit = WebModule<WebService::Credit::CreditManager>()) credit->ReloadCredit();
}

void Controller::OnSoundSettingChanged(Sender, const WebService::Application::SoundSettingChangedArgs& e) {
    // The setting says whether sound is on, the manager wants to know whether it is muted, hence
    // the negation: Enable true becomes MuteEffect(false). Music below works the same way.
    if (auto* sound = Sound::SoundManager::Instance()) sound->MuteEffect(!e.Enable);
}

void Controller::OnMusicSettingChanged(Sender, const WebService::Application::MusicSettingChangedArgs& e) {
    if (auto* sound = Sound::SoundManager::Instance()) sound->MuteBackground(!e.Enable);
}

void Controller::OnWarningChat(Sender, const Base::EventArgs&) { ShowError("CHAT_WARN_MESSAGE"); }

void Controller::OnShowAds(Sender, const std::string& provider) {
    Analytics().TrackAdsImpression(provider);
    const auto analytics = WebModule<WebService::Analytics::AnalyticsManager>();
    // Zero is sent as the value when the analytics module is absent, so the start is still
    // recorded.
    Analytics().TrackAdsMonetizedStart(analytics ? analytics->ECPM() : 0);
}

// ---- Friends and chat ---------------------------------------------------------------------------

void Controller::OnFriendLoaded(Sender, const Base::EventArgs&) {
    const auto friends = WebModule<WebService::Friend::FriendManager>();
    const auto chat = RealtimeModule<Smartfox::Chat::ChatManager>();
    // Both sides are needed: the web module holds the list and the chat receives it.
    if (!friends || !chat) return;
    std::vector<Smartfox::Chat::ChatUser> users;
    // Null entries in the list are skipped; the rest are handed over in one call.
    for (const auto& friendRecord : friends->Friends())
        if (friendRecord) users.push_back(ChatUserOf(*friendRecord));
    chat->AddFriendsChatUser(users);
}

void Controller::OnFriendRetrieved(Sender, const Base::EventArgs&) {
    if (const auto friends = RealtimeModule<Smartfox::Friend::FriendManager>()) friends->RequestFriendState();
}

void Controller::OnFriendChatAdded(Sender, const WebService::Friend::FriendEventArgs& e) {
    const auto chat = RealtimeModule<Smartfox::Chat::ChatManager>();
    // The event may come without a friend record, and then there is nothing to add.
    if (chat && e.Friend) chat->AddFriendsChatUser(ChatUserOf(*e.Friend));
}

void Controller::OnFriendChatRemoved(Sender, const WebService::Friend::FriendEventArgs& e) {
    // The account id is enough for removal, so the friend record in the event is not needed.
    if (const auto chat = RealtimeModule<Smartfox::Chat::ChatManager>()) chat->RemoveFriendsChatUser(e.AccountId);
}

// ---- Social-account link prompts ----------------------------------------------------------------

void Controller::OnLoginPlugin(Sender, const Base::EventArgs&) { ShowLoading(PopupName::None); }

// Ends what OnLoginPlugin began, under the same owner, None.
void Controller::OnCompleteLoginPlugin(Sender, const Base::EventArgs&) { HideLoading(PopupName::None); }

// Only asks; the bind module supplies both actions and carries on from the answer.
void Controller::OnAccountExistError(Sender, const WebService::Account::AccountExistArgs& e) {
    Ask("MESSAGE_POPUP_CONFIRM_FORCE_BIND", e.OnAccept, e.OnCancel);
}

void Controller::OnConfirmUnbindAccount(Sender, const WebService::Account::ConfirmUnbindAccountArgs& e) {
    // Opened before the question and kept up under Profile while the player decides; the Complete,
    // Cancel and Error results in OnUnbindAccount take it down.
    ShowLoading(PopupName::Profile);
    Ask("MESSAGE_POPUP_CONFIRM_UNBIND", e.OnAccept, e.OnCancel);
}

void Controller::OnUnbindAccount(Sender, const WebService::Account::UnbindAccountArgs& e) {
    using WebService::Account::BindStatus;
    switch (e.Status) {
    case BindStatus::Complete:
    case BindStatus::Cancel: HideLoading(PopupName::Profile); break;
    case BindStatus::Forbidden: ShowError("MESSAGE_POPUP_ONLY_ONE_ACCOUNT"); break;
    case BindStatus::Error:
        // Closed before the error appears, so the message is not left behind a loading popup.
        HideLoading(PopupName::Profile);
        ShowError("MESSAGE_POPUP_CANT_UNBIND_ACCOUNT");
        break;
    default: break;
    }
}

void Controller::OnBindSuccess(Sender, const Base::EventArgs&) {
    const auto account = WebModule<WebService::Account::AccountManager>();
    const auto* profile = account ? account->Profile() : nullptr;
    // The player's name goes into a text that understands markup, so it is escaped to appear
    // letter for letter. Without a profile the message is shown with an empty name.
    ShowPopup(PopupName::Message,
              Base::Table{{"content", Language::TranslateFormat("MESSAGE_POPUP_BIND_SUCCESS",
                                                                profile ? Engine::Gui::EscapeRichText(profile->Name()) : "")}});
}

} // namespace Com::Ombrix::Core
