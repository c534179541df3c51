/*
 * Drives the sign-in form from showing to handing over the typed pair. OnShow fills in the stored
 * address and clears the old marks; a login click first looks for the two environment words, then
 * runs CheckError, and only a pair that passes closes the popup and reaches the session port. The
 * stored address links one showing to the next.
 */
#include "screens/lobby/popup/LoginPopup.h"

#include "screens/lobby/popup/PopupText.h"
#include "ui/core/ErrorMessage.h"
#include "ui/popup/PopupManager.h"

#include "core/config/BuildSettings.h"
#include "core/config/TestHelper.h"
#include "core/language/LanguageManager.h"
#include "core/port/SessionPort.h"
#include "core/storage/StorageKey.h"
#include "core/storage/StorageManager.h"
#include "core/utils/StringUtils.h"
#include "platform/base/Format.h"
#include "platform/base/StringUtil.h"
#include "platform/base/Table.h"
#include "platform/base/Utf16.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/controls/InputField.h"

namespace Com::Ombrix::View::Popup {

namespace {

using Storage::StorageKey;
using Storage::StorageManager;

} // namespace

void LoginPopup::OnAddEvent() {
    _loginButton->ClickHandler.Add(this, &LoginPopup::OnClickLogin);
    _forgetPasswordButton->ClickHandler.Add(this, &LoginPopup::OnClickForgetPassword);
}

// The refs are tested here, unlike in OnAddEvent, so removal still works when a button is already
// gone.
void LoginPopup::OnRemoveEvent() {
    if (_loginButton) _loginButton->ClickHandler.Remove(this, &LoginPopup::OnClickLogin);
    if (_forgetPasswordButton) _forgetPasswordButton->ClickHandler.Remove(this, &LoginPopup::OnClickForgetPassword);
}

void LoginPopup::OnShow() {
    BasePopup::OnShow();
    _emailInput->ActivateInputField();
    _emailInput->SetText(StorageManager::Load(StorageKey::Email, ""));
    _passInput->SetText("");
    _emailError->SetActive(false);
    _passError->SetActive(false);
}

std::string LoginPopup::CheckEmail() const {
    if (!Base::Trim(_emailInput->Text()).empty()) return {};
    return RequiredText("FORM_VALIDATION_FIELD_EMAIL");
}

// Blanks alone count as missing, but otherwise they count towards the length: "abc12" fails with
// 5, "abc123" passes with 6.
std::string LoginPopup::CheckPass() const {
    const std::string& pass = _passInput->Text();
    if (Base::Trim(pass).empty()) return RequiredText("FORM_VALIDATION_FIELD_PASS");
    if (Base::Utf16Length(pass) >= static_cast<std::size_t>(MinPasswordLength)) return {};
    return Language::TranslateFormat("FORM_VALIDATION_MIN_LENGTH", Language::Translate("FORM_VALIDATION_FIELD_PASS"),
                                     MinPasswordLength);
}

// Both checks run before any mark is set, so two bad fields are marked and told in one go.
bool LoginPopup::CheckError() {
    const std::string email = CheckEmail();
    const std::string pass = CheckPass();
    _emailError->SetActive(!email.empty());
    _passError->SetActive(!pass.empty());
    if (email.empty() && pass.empty()) return false;
    if (auto* toast = ErrorMessage::Instance()) toast->AddMessages({email, pass});
    return true;
}

// The wipe has to come first, or it could take the newly stored environment with it.
void LoginPopup::SetActiveProduction(bool isProdServer) {
    StorageManager::RemoveAll();
    Helper::TestHelper::SetIsTest(!isProdServer);
    Engine::Application::Quit();
}

void LoginPopup::OnClickLogin(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    // Copies taken before the popup hides, so the login and the saved address don't depend on what
    // hiding does to the inputs.
    const std::string pass = _passInput->Text();
    const std::string email = _emailInput->Text();
    // Compared before CheckError, so the switch needs no password.
    if (Utils::StringUtils::Equals(email, Config::BuildSettings::TestModeOnText)) {
        SetActiveProduction(false);
        return;
    }
    if (Utils::StringUtils::Equals(email, Config::BuildSettings::TestModeOffText)) {
        SetActiveProduction(true);
        return;
    }
    if (CheckError()) return;
    PopupManager::Instance()->HidePopup(this, false, true);
    if (auto* controller = Core::SessionPort::Instance()) controller->Login(email, pass);
    // Saved without looking at the login's outcome, so the next OnShow offers the address even
    // after a failed attempt.
    StorageManager::Save(StorageKey::Email, email);
}

void LoginPopup::OnClickForgetPassword(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    PopupManager::Instance()->HidePopup(this, false, true);
    // "email" is the key that ForgetPasswordPopup::OnShow looks up.
    PopupManager::Instance()->ShowPopup(PopupName::ForgetPassword, Base::Table{{"email", _emailInput->Text()}});
}

} // namespace Com::Ombrix::View::Popup
