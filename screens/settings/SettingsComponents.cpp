/*
 * Runs the settings rows: each finds its control, subscribes to the control and to the service
 * behind it, and shows the service's state. A press asks a service for a change; the control then
 * follows the service's event or a fresh read, not the press itself. Container views pass Show
 * down to the rows they found. The sign-in rows ask for confirmation before they start, and the
 * link rows open a web page or a popup at once. Managers are looked up at each use and tested for
 * null, so a row without its service does nothing.
 */
#include "screens/settings/SettingsComponents.h"

#include "ui/popup/PopupManager.h"

#include "core/ads/AdsAdapter.h"
#include "core/config/IGameConfig.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "core/notification/LocalNotificationHelper.h"
#include "core/port/SessionPort.h"
#include "core/storage/StorageKey.h"
#include "core/storage/StorageManager.h"
#include "platform/base/Table.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "realtime/game/common/BasePlayerInfo.h"
#include "webservice/account/AccountManager.h"
#include "webservice/account/BindAccountManager.h"
#include "webservice/application/ApplicationManager.h"
#include "webservice/application/ApplicationRecords.h"
#include "webservice/core/WSManager.h"
#include "webservice/meta/avatar/AvatarManager.h"

#include <functional>

namespace Com::Ombrix::View::Popup::SettingsComponent {

namespace {

// Returns a plain pointer that may be null, so callers test it each time and keep it no longer
// than one call.
Language::LanguageManager* Languages() { return Core::GlobalManager::languageManager().get(); }

} // namespace

// ---- ChangeLanguageComponent ----

void ChangeLanguageComponent::OnEnable() {
    // The toggle must be known before AddEvent, because OnAddEvent subscribes to its clicks only
    // if it is there. It is looked for on the row's own object, not among the children.
    _toggle = GetComponent<EnhancedToggle>();
    AddEvent();
    BaseView::OnEnable();
}

void ChangeLanguageComponent::OnAddEvent() {
    if (_toggle) _toggle->ClickHandler.Add(this, &ChangeLanguageComponent::OnClickButton);
    if (auto* languages = Languages()) {
        languages->ChangeLanguageHandler.Add(this, &ChangeLanguageComponent::OnLanguageChanged);
        languages->ChangeLanguageFailedHandler.Add(this, &ChangeLanguageComponent::OnLanguageFailed);
    }
}

// Each Add above has its Remove here. A new subscription needs both halves, or its handler goes on
// pointing at this row after the other handlers are gone.
void ChangeLanguageComponent::OnRemoveEvent() {
    if (_toggle) _toggle->ClickHandler.Remove(this, &ChangeLanguageComponent::OnClickButton);
    if (auto* languages = Languages()) {
        languages->ChangeLanguageHandler.Remove(this, &ChangeLanguageComponent::OnLanguageChanged);
        languages->ChangeLanguageFailedHandler.Remove(this, &ChangeLanguageComponent::OnLanguageFailed);
    }
}

void ChangeLanguageComponent::Show() { Select(); }

// Compares locales instead of remembering a choice, so at most the rows whose locale is in use are
// ticked. Without a language manager no row is ticked.
void ChangeLanguageComponent::Select() {
    const auto* languages = Languages();
    if (_toggle) _toggle->SetIsSelected(languages && languages->CurrentLocale() == _locale);
}

// A language whose texts were never stored waits for the translation service behind the loading
// popup. The language in use changes nothing, so it never waits: no change would end the wait.
void ChangeLanguageComponent::OnClickButton(const void*, const Base::EventArgs&) {
    auto* languages = Languages();
    if (!languages) return;
    // For a row of "fr_FR" while "en_US" is in use, a revision of -1 makes this true and the popup
    // appears; a revision of 3 makes it false and the change starts without a popup. An empty
    // locale never raises the popup either.
    const bool loads = languages->GetLanguageRevision(_locale) == -1 && !_locale.empty() &&
                       _locale != languages->CurrentLocale();
    // Set before LoadTranslations is called, so that an event raised during that call already
    // finds the flag and can take the popup down.
    _isShowLoading = loads;
    if (loads)
        if (auto* popups = PopupManager::Instance()) popups->ShowLoading(PopupName::Profile);
    // A copy, so that the language manager and the account are given the same locale even if the
    // row's field changes during the first call.
    const std::string locale = _locale;
    languages->LoadTranslations(locale);
    const auto& ws = Core::GlobalManager::wsManager();
    // The account is told straight after the load is asked for, without looking at its outcome.
    // With no web service or no account module, the language still changes on this device only.
    if (const auto account = ws ? ws->GetModule<WebService::Account::AccountManager>() : nullptr)
        account->UpdateLocale(locale);
}

// Every subscribed row gets this, whichever language was picked: the new one gains its tick and
// the former one loses it. Only the row that raised the loading popup takes it down.
void ChangeLanguageComponent::OnLanguageChanged(const void*, const Base::EventArgs&) {
    ReleaseLoading();
    Select();
}

// The service's own error tells the player; the row only stops waiting and keeps the tick where
// the language in use is.
void ChangeLanguageComponent::OnLanguageFailed(const void*, const Language::ChangeLanguageFailedArgs& args) {
    // All rows hear of a failure, so those for other languages leave here and keep both their wait
    // and their tick.
    if (args.Locale != _locale) return;
    ReleaseLoading();
    Select();
}

// The flag makes this harmless to call at any time: a row that raised no popup returns at once,
// and a second call after the first does nothing. That matters because the loading popup is asked
// for under the profile popup's name, which all the language rows share.
void ChangeLanguageComponent::ReleaseLoading() {
    if (!_isShowLoading) return;
    if (auto* popups = PopupManager::Instance()) popups->HideLoading(PopupName::Profile);
    _isShowLoading = false;
}

// The list is not searched for here; whoever builds the row fills it. An empty list shows nothing,
// and null entries are skipped.
void LanguageComponent::Show() {
    for (const auto& row : _languageComponent)
        if (row) row->Show();
}

// ---- NotificationControlComponent ----

void NotificationControlComponent::Awake() {
    BaseView::Awake();
    // Passing true finds the switch even while its object is off.
    _switchButton = GetComponentInChildren<EnhancedSwitchButton>(true);
}

void NotificationControlComponent::OnEnable() {
    // A second chance for a switch that did not exist yet at Awake; one already found is kept. It
    // must come before AddEvent, which would otherwise have no switch to subscribe to.
    if (!_switchButton) _switchButton = GetComponentInChildren<EnhancedSwitchButton>(true);
    AddEvent();
    BaseView::OnEnable();
}

void NotificationControlComponent::OnAddEvent() {
    if (_switchButton) _switchButton->ClickHandler.Add(this, &NotificationControlComponent::OnClickSwitchButton);
}

void NotificationControlComponent::OnRemoveEvent() {
    if (_switchButton) _switchButton->ClickHandler.Remove(this, &NotificationControlComponent::OnClickSwitchButton);
}

// Reads the helper's state afresh, so this serves both the first display and the update after a
// press.
void NotificationControlComponent::Show() {
    if (_switchButton) _switchButton->SetValue(Helper::LocalNotificationHelper::Active());
}

void NotificationControlComponent::OnClickSwitchButton(const void*, const Base::EventArgs&) {
    // The new value is the opposite of the helper's state, not of what the switch displays. If
    // Active() is true, false is asked for, and Show then reads back what the helper really holds,
    // so a request that had no effect leaves the switch where it was.
    Helper::LocalNotificationHelper::ActiveLocalNotification(!Helper::LocalNotificationHelper::Active());
    Show();
}

} // namespace Com::Ombrix::View::Popup::SettingsComponent

namespace Com::Ombrix::Dornvale::View::Popup::SettingsComponent {

namespace {

using Com::Ombrix::View::PopupManager;
using Com::Ombrix::View::PopupName;
namespace WS = Com::Ombrix::WebService;

// Null when the web service manager does not exist yet, so callers need one test for both that
// case and a missing module. The returned shared pointer keeps the module alive while the caller
// uses it.
template <class Module> std::shared_ptr<Module> WebModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<Module>() : nullptr;
}

Core::ISessionPort* TheSession() { return Core::SessionPort::Instance(); }

// Takes the address of a config getter, so each link row names its page without repeating the null
// test. The getter runs only at the press, and thus gives the address configured at that moment;
// without a config nothing opens.
void OpenUrl(std::string (Config::IMiscConfig::*url)() const) {
    if (const auto& misc = Core::GlobalManager::miscConfig()) Engine::Application::OpenURL(((*misc).*url)());
}

void OpenPopup(PopupName name) {
    if (auto* popups = PopupManager::Instance()) popups->ShowPopup(name);
}

} // namespace

// ---- Audio ----

void MusicControlComponent::OnEnable() {
    // Unlike the sound row, this one does not subscribe here, only in Show. A music change before
    // the first showing is not heard, but Show reads the current setting anyway.
    _switchButton = GetComponentInChildren<EnhancedSwitchButton>();
    BaseView::OnEnable();
}

// Subscribed at the first showing, and kept while hidden.
void MusicControlComponent::Show() {
    // Needs the switch that OnEnable found: without it, OnAddEvent leaves out the click
    // subscription.
    AddEvent();
    const auto application = WebModule<WS::Application::ApplicationManager>();
    if (_switchButton && application) _switchButton->SetValue(application->EnableMusic());
}

void MusicControlComponent::OnAddEvent() {
    if (_switchButton) _switchButton->ClickHandler.Add(this, &MusicControlComponent::OnClickSwitchButton);
    if (const auto application = WebModule<WS::Application::ApplicationManager>())
        application->MusicSettingChangedHandler.Add(this, &MusicControlComponent::OnMusicSettingChanged);
}

void MusicControlComponent::OnRemoveEvent() {
    if (_switchButton) _switchButton->ClickHandler.Remove(this, &MusicControlComponent::OnClickSwitchButton);
    if (const auto application = WebModule<WS::Application::ApplicationManager>())
        application->MusicSettingChangedHandler.Remove(this, &MusicControlComponent::OnMusicSettingChanged);
}

// The switch still displays the old value here, so its opposite is what the player wants. Pressed
// while on, it calls UpdateMusic(false); the display changes when MusicSettingChangedHandler
// reports Enable as false. The switch is used untested because this handler is only attached when
// one was found.
void MusicControlComponent::OnClickSwitchButton(const void*, const Base::EventArgs&) {
    if (const auto application = WebModule<WS::Application::ApplicationManager>())
        application->UpdateMusic(!_switchButton->Value());
}

void MusicControlComponent::OnMusicSettingChanged(const void*, const WS::Application::MusicSettingChangedArgs& e) {
    if (_switchButton) _switchButton->SetValue(e.Enable);
}

// Subscribes as soon as the switch is known, so a sound change made elsewhere reaches the switch
// even before Show is called.
void SoundEffectControlComponent::OnEnable() {
    _switchButton = GetComponentInChildren<EnhancedSwitchButton>();
    AddEvent();
    BaseView::OnEnable();
}

// Without the application module the switch keeps the value it has instead of falling back to off.
void SoundEffectControlComponent::Show() {
    const auto application = WebModule<WS::Application::ApplicationManager>();
    if (_switchButton && application) _switchButton->SetValue(application->EnableSound());
}

void SoundEffectControlComponent::OnAddEvent() {
    if (_switchButton) _switchButton->ClickHandler.Add(this, &SoundEffectControlComponent::OnClickSwitchButton);
    if (const auto application = WebModule<WS::Application::ApplicationManager>())
        application->SoundSettingChangedHandler.Add(this, &SoundEffectControlComponent::OnSoundSettingChanged);
}

void SoundEffectControlComponent::OnRemoveEvent() {
    if (_switchButton) _switchButton->ClickHandler.Remove(this, &SoundEffectControlComponent::OnClickSwitchButton);
    if (const auto application = WebModule<WS::Application::ApplicationManager>())
        application->SoundSettingChangedHandler.Remove(this, &SoundEffectControlComponent::OnSoundSettingChanged);
}

// Works like the music row: it asks for the opposite of the displayed value and leaves the display
// to OnSoundSettingChanged.
void SoundEffectControlComponent::OnClickSwitchButton(const void*, const Base::EventArgs&) {
    if (const auto application = WebModule<WS::Application::ApplicationManager>())
        application->UpdateSound(!_switchButton->Value());
}

void SoundEffectControlComponent::OnSoundSettingChanged(const void*, const WS::Application::SoundSettingChangedArgs& e) {
    if (_switchButton) _switchButton->SetValue(e.Enable);
}

// Looks only for rows that are on at this moment; one that is off stays null, and Show passes it
// over until the next enabling.
void AudioSettingsComponent::OnEnable() {
    _musicControlComponent = GetComponentInChildren<MusicControlComponent>();
    _sfxControlComponent = GetComponentInChildren<SoundEffectControlComponent>();
    BaseView::OnEnable();
}

void AudioSettingsComponent::Show() {
    if (_musicControlComponent) _musicControlComponent->Show();
    if (_sfxControlComponent) _sfxControlComponent->Show();
}

// ---- Social-network link ----

void BindFacebookComponent::OnEnable() {
    // The type asked for here must match the switch built into the row. With a plain
    // EnhancedSwitchButton on it instead, the lookup could come back null, and then neither clicks
    // nor values would reach the switch.
    _switchButton = GetComponentInChildren<Common::SpriteEnhancedSwitchButton>();
    AddEvent();
    BaseView::OnEnable();
}

void BindFacebookComponent::OnAddEvent() {
    if (_switchButton) _switchButton->ClickHandler.Add(this, &BindFacebookComponent::OnClickBindButton);
    if (const auto account = WebModule<WS::Account::AccountManager>())
        account->LoadProfileHandler.Add(this, &BindFacebookComponent::OnLoadProfile);
}

void BindFacebookComponent::OnRemoveEvent() {
    if (_switchButton) _switchButton->ClickHandler.Remove(this, &BindFacebookComponent::OnClickBindButton);
    if (const auto account = WebModule<WS::Account::AccountManager>())
        account->LoadProfileHandler.Remove(this, &BindFacebookComponent::OnLoadProfile);
}

// A profile that is not loaded counts as not linked, so the switch shows off until
// LoadProfileHandler brings the answer and OnLoadProfile calls this again.
void BindFacebookComponent::Show() {
    const auto account = WebModule<WS::Account::AccountManager>();
    const auto* profile = account ? account->Profile() : nullptr;
    if (_switchButton) _switchButton->SetValue(profile && profile->HasFacebookAccount);
}

void BindFacebookComponent::OnLoadProfile(const void*, const Base::EventArgs&) { Show(); }

void BindFacebookComponent::OnClickBindButton(const void*, const Base::EventArgs&) {
    const auto account = WebModule<WS::Account::AccountManager>();
    const auto bind = WebModule<WS::Account::BindAccountManager>();
    // Tested before the profile, because neither linking nor unlinking can start without this
    // module. A missing profile, by contrast, does not stop the press: it leads to BindFacebook.
    if (!bind) return;
    const auto* profile = account ? account->Profile() : nullptr;
    // The loaded profile decides, not the switch. The switch is not touched here, so a link that
    // is cancelled or fails needs no undoing on the screen.
    if (profile && profile->HasFacebookAccount) bind->UnbindFacebook();
    else bind->BindFacebook();
}

void BindAccountComponent::OnEnable() {
    _bindFacebookComponent = GetComponentInChildren<BindFacebookComponent>();
    BaseView::OnEnable();
}

void BindAccountComponent::Show() {
    if (_bindFacebookComponent) _bindFacebookComponent->Show();
}

// ---- Relevant ads ----

void RelevantAdsComponent::OnEnable() {
    _switchButton = GetComponentInChildren<EnhancedSwitchButton>();
    AddEvent();
    BaseView::OnEnable();
}

void RelevantAdsComponent::OnAddEvent() {
    if (_switchButton) _switchButton->ClickHandler.Add(this, &RelevantAdsComponent::OnClickSwitchButton);
    // The ads service may be absent. The row then still shows the stored consent, but hears no
    // answer from the consent editor.
    if (auto* ads = Core::GlobalManager::Ads()) {
        ads->ConsentAcceptedHandler.Add(this, &RelevantAdsComponent::OnConsentAccepted);
        ads->ConsentDeclinedHandler.Add(this, &RelevantAdsComponent::OnConsentDeclined);
    }
}

void RelevantAdsComponent::OnRemoveEvent() {
    if (_switchButton) _switchButton->ClickHandler.Remove(this, &RelevantAdsComponent::OnClickSwitchButton);
    if (auto* ads = Core::GlobalManager::Ads()) {
        ads->ConsentAcceptedHandler.Remove(this, &RelevantAdsComponent::OnConsentAccepted);
        ads->ConsentDeclinedHandler.Remove(this, &RelevantAdsComponent::OnConsentDeclined);
    }
}

void RelevantAdsComponent::Show() {
    // With no stored answer the default of false applies, so the switch shows off until the player
    // has agreed.
    if (_switchButton)
        _switchButton->SetValue(Storage::StorageManager::LoadBool(Storage::StorageKey::ConsentAgreement, false));
}

// Does not flip the switch: the press only opens the editor, and the switch moves when the
// accepted or declined event arrives. If neither arrives, it stays where it was.
void RelevantAdsComponent::OnClickSwitchButton(const void*, const Base::EventArgs&) {
    if (auto* ads = Core::GlobalManager::Ads()) ads->EditUserConsent();
}

void RelevantAdsComponent::OnConsentAccepted(const void*, const Base::EventArgs&) {
    if (_switchButton) _switchButton->SetValue(true);
}

void RelevantAdsComponent::OnConsentDeclined(const void*, const Base::EventArgs&) {
    if (_switchButton) _switchButton->SetValue(false);
}

// ---- Switch account ----

void SwitchProviderComponent::OnEnable() {
    // Looked for on the row's own object, so the view has to sit on the button itself, not on a
    // parent around it.
    _button = GetComponent<EnhancedButton>();
    AddEvent();
    BaseView::OnEnable();
}

void SwitchProviderComponent::OnAddEvent() {
    if (_button) _button->ClickHandler.Add(this, &SwitchProviderComponent::OnClickButton);
}

void SwitchProviderComponent::OnRemoveEvent() {
    if (_button) _button->ClickHandler.Remove(this, &SwitchProviderComponent::OnClickButton);
}

// Asks first: the confirmation popup gets the question, a handler for the answer and, if the
// profile is loaded, the player it concerns. Without a popup manager there is no way to ask, so
// nothing starts.
void SwitchProviderComponent::OnClickButton(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    Base::Table data{{"message", Language::Translate("OPTION_POPUP_LOGOUT")}};
    // The answer comes after this method has returned. The handler therefore holds the row through
    // a Ref and tests it again before SignIn, as it also tests for a yes; a no does nothing.
    const Engine::Ref<SwitchProviderComponent> self = this;
    data.Set("handler", std::function<void(bool)>([self](bool yes) {
                 if (yes && self) self->SignIn();
             }));
    const auto account = WebModule<WS::Account::AccountManager>();
    // The client keeps no social-network id of its own player.
    const auto avatar = WebModule<WS::Avatar::AvatarManager>();
    // Left out when no profile is loaded; the popup then gets only the message and the handler. A
    // missing avatar module gives an empty avatar and does not stop the question.
    if (const auto* profile = account ? account->Profile() : nullptr)
        data.Set("userInfo", Com::Ombrix::Smartfox::Game::UserInfo::Parse(*profile, std::string(),
                                                                         avatar ? avatar->Avatar() : std::string()));
    popups->ShowPopup(PopupName::Confirmation, std::move(data));
}

// Comes from the bus, not from this row's own press, so a sign-in started elsewhere closes the
// profile popup too. With several rows subscribed, the same hide is asked for more than once.
void SwitchProviderComponent::OnEvent(const WS::Auth::AuthorizeComplete&) {
    if (auto* popups = PopupManager::Instance()) popups->HidePopup(PopupName::Profile, false, true);
}

// A yes here opens the login popup, where the others go straight to the session. The profile popup
// stays open until AuthorizeComplete arrives.
void SwitchOmbrixComponent::SignIn() const { OpenPopup(PopupName::Login); }

void SwitchFacebookComponent::SignIn() const {
    if (auto* controller = TheSession()) controller->LoginWithFacebook(false);
}

void SwitchGoogleComponent::SignIn() const {
    if (auto* controller = TheSession()) controller->LoginWithGoogle();
}

void SwitchGameCenterComponent::SignIn() const {
    if (auto* controller = TheSession()) controller->LoginWithApple();
}

// The rows are initialised at once, so that their bus subscriptions exist before they are shown.
void SwitchAccountComponent::OnInit() {
    BaseView::OnInit();
    // Passing true also finds rows whose objects are off, such as the one Show hides. Otherwise
    // such a row would be null here and would not be initialised.
    _switchOmbrixComponent = GetComponentInChildren<SwitchOmbrixComponent>(true);
    _switchFacebookComponent = GetComponentInChildren<SwitchFacebookComponent>(true);
    _switchGoogleComponent = GetComponentInChildren<SwitchGoogleComponent>(true);
    _switchGameCenterComponent = GetComponentInChildren<SwitchGameCenterComponent>(true);
    if (_switchOmbrixComponent) _switchOmbrixComponent->Init();
    if (_switchFacebookComponent) _switchFacebookComponent->Init();
    if (_switchGoogleComponent) _switchGoogleComponent->Init();
    if (_switchGameCenterComponent) _switchGameCenterComponent->Init();
}

// Runs at each showing, so a row that was switched on in between is hidden again. The other
// providers have no state to refresh.
void SwitchAccountComponent::Show() {
    if (_switchGameCenterComponent) _switchGameCenterComponent->GetGameObject()->SetActive(false);
}

// ---- Link rows ----

void LinkComponent::OnEnable() {
    // The derived class says where its button is. The lookup comes before AddEvent, as OnAddEvent
    // needs the button to subscribe to.
    _button = ButtonOnOwnObject() ? GetComponent<EnhancedButton>() : GetComponentInChildren<EnhancedButton>();
    AddEvent();
    BaseView::OnEnable();
}

void LinkComponent::OnAddEvent() {
    if (_button) _button->ClickHandler.Add(this, &LinkComponent::OnClickButton);
}

void LinkComponent::OnRemoveEvent() {
    if (_button) _button->ClickHandler.Remove(this, &LinkComponent::OnClickButton);
}

// The press handling is shared by all link rows; what opens is left to each row's Open.
void LinkComponent::OnClickButton(const void*, const EnhancedButton::PointerEventDataEventArgs&) { Open(); }

void FanpageComponent::Open() const { OpenUrl(&Config::IMiscConfig::FacebookContactUrl); }

void PrivacyComponent::Open() const { OpenUrl(&Config::IMiscConfig::PrivacyUrl); }

void TermOfServiceComponent::Open() const { OpenUrl(&Config::IMiscConfig::TermOfUseUrl); }

void RulesComponent::Open() const { OpenPopup(PopupName::Tutorial); }

void ReportComponent::Open() const { OpenPopup(PopupName::Report); }

// Only finds its rows. Each of them subscribes to its own button, so none waits for a call from
// here.
void ContactComponent::OnEnable() {
    BaseView::OnEnable();
    _fanPageComponent = GetComponentInChildren<FanpageComponent>();
    _rulesComponent = GetComponentInChildren<RulesComponent>();
    _reportComponent = GetComponentInChildren<ReportComponent>();
}

} // namespace Com::Ombrix::Dornvale::View::Popup::SettingsComponent
