/*
 * Runs two popups. The account popup passes each sign-in button on to the session and closes when
 * authorization completes. The consent popup works in two steps told apart by _isDecline: the
 * first offers agreement or a way on, the second offers agreement, the profile popup and, if the
 * configuration allows it, an explicit refusal. Each answer is stored together with the
 * application version, and a later answer overwrites an earlier one.
 */
#include "screens/lobby/popup/AccountPopups.h"

#include "ui/popup/PopupManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/config/IGameConfig.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "core/port/SessionPort.h"
#include "core/storage/StorageKey.h"
#include "core/storage/StorageManager.h"
#include "platform/base/Table.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/text/RichTextLabel.h"

namespace Com::Ombrix::View::Popup::SwitchAccount {

namespace {

// May be null, in which case a click on a sign-in button does nothing.
Core::ISessionPort* TheSession() { return Core::SessionPort::Instance(); }

} // namespace

void SwitchAccountPopup::OnInit() {
    BasePopup::OnInit();
    // The button is hidden but must still be set, because OnAddEvent attaches a handler to it all
    // the same.
    if (_appleButton) _appleButton->GetGameObject()->SetActive(false);
}

void SwitchAccountPopup::OnAddEvent() {
    // The buttons are used without a check, so all five must be assigned before the events are
    // added. OnRemoveEvent does check them and can run with some of them unset.
    _facebookButton->ClickHandler.Add(this, &SwitchAccountPopup::OnClickFacebook);
    _googleButton->ClickHandler.Add(this, &SwitchAccountPopup::OnClickGoogle);
    _appleButton->ClickHandler.Add(this, &SwitchAccountPopup::OnClickApple);
    _guestButton->ClickHandler.Add(this, &SwitchAccountPopup::OnClickGuest);
    _loginButton->ClickHandler.Add(this, &SwitchAccountPopup::OnClickLogin);
}

void SwitchAccountPopup::OnRemoveEvent() {
    if (_facebookButton) _facebookButton->ClickHandler.Remove(this, &SwitchAccountPopup::OnClickFacebook);
    if (_googleButton) _googleButton->ClickHandler.Remove(this, &SwitchAccountPopup::OnClickGoogle);
    if (_appleButton) _appleButton->ClickHandler.Remove(this, &SwitchAccountPopup::OnClickApple);
    if (_guestButton) _guestButton->ClickHandler.Remove(this, &SwitchAccountPopup::OnClickGuest);
    if (_loginButton) _loginButton->ClickHandler.Remove(this, &SwitchAccountPopup::OnClickLogin);
}

void SwitchAccountPopup::OnClickGuest(const void*, const Args&) {
    // A click only starts the login. Nothing here closes the popup; that waits for
    // AuthorizeComplete in OnEvent.
    if (auto* controller = TheSession()) controller->LoginWithGuest(false);
}

void SwitchAccountPopup::OnClickFacebook(const void*, const Args&) {
    if (auto* controller = TheSession()) controller->LoginWithFacebook(false);
}

void SwitchAccountPopup::OnClickGoogle(const void*, const Args&) {
    if (auto* controller = TheSession()) controller->LoginWithGoogle();
}

void SwitchAccountPopup::OnClickApple(const void*, const Args&) {
    if (auto* controller = TheSession()) controller->LoginWithApple();
}

void SwitchAccountPopup::OnClickLogin(const void*, const Args&) { PopupManager::Instance()->ShowPopup(PopupName::Login); }

void SwitchAccountPopup::OnEvent(const WebService::Auth::AuthorizeComplete&) {
    if (auto* popups = PopupManager::Instance()) popups->HidePopup(this, false, false);
}

} // namespace Com::Ombrix::View::Popup::SwitchAccount

namespace Com::Ombrix::View::Popup {

namespace {

using Storage::StorageKey;
using Storage::StorageManager;

Helper::AnalyticsHelper& Analytics() { return Helper::AnalyticsHelper::Instance(); }

void SetText(const Engine::Ref<Engine::Gui::RichTextLabel>& label, const char* key) {
    // The key is translated on each call, so after a language change it is enough to run
    // UpdateContent again.
    if (label) label->SetText(Language::Translate(key));
}

} // namespace

void ConsentPopup::OnAddEvent() {
    _acceptButton->ClickHandler.Add(this, &ConsentPopup::OnClickAcceptButton);
    _detailButton->ClickHandler.Add(this, &ConsentPopup::OnClickDetailButton);
    _denyButton->ClickHandler.Add(this, &ConsentPopup::OnClickDenyButton);
}

void ConsentPopup::OnRemoveEvent() {
    if (_acceptButton) _acceptButton->ClickHandler.Remove(this, &ConsentPopup::OnClickAcceptButton);
    if (_detailButton) _detailButton->ClickHandler.Remove(this, &ConsentPopup::OnClickDetailButton);
    if (_denyButton) _denyButton->ClickHandler.Remove(this, &ConsentPopup::OnClickDenyButton);
}

void ConsentPopup::OnChangeLanguage() {
    BasePopup::OnChangeLanguage();
    UpdateContent();
}

void ConsentPopup::UpdateContent() {
    // Picks the texts by step: _isDecline false is the opening question, true the second step
    // reached through the detail button.
    SetText(_title, _isDecline ? "CONSENT_TITLE" : "ADS_CONSENT_TITLE");
    SetText(_content, _isDecline ? "CONSENT_CONTENT" : "ADS_CONSENT_CONTENT");
    SetText(_agree, _isDecline ? "CONSENT_AGREE" : "CONSENT_ACCEPT");
    SetText(_decline, _isDecline ? "CONSENT_DECLINE" : "CONSENT_DENY");
    SetText(_deny, "CONSENT_REFUSE");
    const auto& features = Core::GlobalManager::featuresConfig();
    // A missing configuration counts as not allowed, so the refusal button then stays hidden in
    // both steps.
    const bool allowDeny = features && features->AllowDenyConsentExplicit();
    if (_denyButton) _denyButton->GetGameObject()->SetActive(_isDecline && allowDeny);
}

void ConsentPopup::OnShow() {
    BasePopup::OnShow();
    Analytics().TrackConsentScreenOpen();
    // Reset before the texts are set, so the popup opens at the first step even if it was last
    // left at the second.
    _isDecline = false;
    UpdateContent();
}

void ConsentPopup::OnHide() {
    BasePopup::OnHide();
    _isDecline = false;
}

void ConsentPopup::Store(bool agreement) {
    // The two keys are written together, so a stored answer goes with the version in which it was
    // given.
    StorageManager::Save(StorageKey::ConsentAgreement, agreement);
    StorageManager::Save(StorageKey::ConsentVersion, Engine::Application::Version());
}

void ConsentPopup::OnClickAcceptButton(const void*, const Args&) {
    // Both steps store a yes; only the tracked event tells agreement at once from agreement on the
    // second step.
    if (_isDecline) Analytics().TrackConsentSupport();
    else Analytics().TrackConsentAgree();
    Store(true);
    PopupManager::Instance()->HidePopup(this);
}

// The first press on the way to refusing already counts as agreement; only the explicit refusal
// stores a no.
void ConsentPopup::OnClickDetailButton(const void*, const Args&) {
    if (!_isDecline) {
        _isDecline = true;
        UpdateContent();
        Analytics().TrackConsentAgreeImplicit();
        Store(true);
        // Returning here keeps the popup open for the second step, where the same button leads to
        // the profile instead.
        return;
    }
    Analytics().TrackConsentDetail();
    // Nothing is stored on this path, so the yes saved by the first press stands while the profile
    // opens.
    PopupManager::Instance()->HidePopup(this);
    PopupManager::Instance()->ShowPopup(PopupName::Profile, Base::Table{{"tabIndex", 1}});
}

void ConsentPopup::OnClickDenyButton(const void*, const Args&) {
    Analytics().TrackConsentDeny();
    // The button is shown only in the second step, so this no overwrites the yes saved on the way
    // there.
    Store(false);
    PopupManager::Instance()->HidePopup(this);
}

} // namespace Com::Ombrix::View::Popup
