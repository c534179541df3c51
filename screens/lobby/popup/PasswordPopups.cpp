/*
 * Runs two password forms against the web service: recovery by e-mail and change of password. Both
 * check their input, show the loading screen under their own popup name, send the request and take
 * the screen down when the answer comes. Recovery hears its answer through an event of the
 * password module, so it depends on the subscription made in OnAddEvent; the change gets its
 * answer through a callback passed with the request.
 */
#include "screens/lobby/popup/PasswordPopups.h"

#include "screens/lobby/popup/PopupText.h"
#include "ui/core/ErrorMessage.h"
#include "ui/popup/PopupManager.h"

#include "core/global/GlobalManager.h"
#include "core/utils/StringUtils.h"
#include "platform/base/Table.h"
#include "platform/base/Utf16.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/Text.h"
#include "webservice/account/AccountManager.h"
#include "webservice/core/Response.h"
#include "webservice/core/ResponseCode.h"
#include "webservice/core/WSManager.h"
#include "webservice/password/PasswordManager.h"

namespace Com::Ombrix::View::Popup {

namespace {

using WebService::ResponseCode;

// Null when there is no service manager or it lacks the module, so callers test the result before
// use.
template <class Module> std::shared_ptr<Module> WebModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<Module>() : nullptr;
}

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Toast(const std::vector<std::string>& messages) {
    if (auto* toast = ErrorMessage::Instance()) toast->AddMessages(messages);
}

// The old and the new password share one rule: present, and long enough; nothing is trimmed.
std::string CheckPassword(const std::string& password, int minLength) {
    // Tested before the length, so an empty field is reported as missing and not as too short.
    if (password.empty()) return RequiredText("FORM_VALIDATION_FIELD_PASS");
    if (Base::Utf16Length(password) >= static_cast<std::size_t>(minLength)) return {};
    return Language::TranslateFormat("FORM_VALIDATION_MIN_LENGTH", Language::Translate("FORM_VALIDATION_FIELD_PASS"),
                                     minLength);
}

} // namespace

// ---- ForgetPasswordPopup ----

void ForgetPasswordPopup::OnAddEvent() {
    _emailInput->OnValueChanged().Add(this, &ForgetPasswordPopup::OnInputChanged);
    _recoverButton->ClickHandler.Add(this, &ForgetPasswordPopup::OnClickRecover);
    // The answer to Recover arrives only through this event; OnClickRecover passes no callback.
    if (const auto password = WebModule<WebService::Password::PasswordManager>())
        password->AccountRecoveredHandler.Add(this, &ForgetPasswordPopup::OnRecoveredRequested);
}

void ForgetPasswordPopup::OnRemoveEvent() {
    if (_emailInput) _emailInput->OnValueChanged().Remove(this, &ForgetPasswordPopup::OnInputChanged);
    if (_recoverButton) _recoverButton->ClickHandler.Remove(this, &ForgetPasswordPopup::OnClickRecover);
    // Must mirror OnAddEvent, or the module would go on calling a popup that has stopped
    // listening.
    if (const auto password = WebModule<WebService::Password::PasswordManager>())
        password->AccountRecoveredHandler.Remove(this, &ForgetPasswordPopup::OnRecoveredRequested);
}

void ForgetPasswordPopup::OnShow() {
    BasePopup::OnShow();
    const auto* data = std::any_cast<Base::Table>(&Data());
    if (!data) return;
    const auto* value = data->Find("email");
    const std::string email = value ? AsText(*value) : std::string();
    _emailInput->SetText(email);
    // Called directly, so the button and the mark fit the new text whether or not SetText raises
    // the change event.
    OnChangeInput(email);
}

void ForgetPasswordPopup::OnInputChanged(const void*, const Engine::Gui::ValueArgs<std::string>& args) {
    OnChangeInput(args.value);
}

// One test drives both, so the button is enabled exactly when the mark is hidden. Runs at each
// edit and on showing with a table, and sets no toast, which would otherwise come up while typing.
void ForgetPasswordPopup::OnChangeInput(const std::string& text) {
    const bool valid = Utils::StringUtils::EmailIsValid(text);
    _recoverButton->SetIsEnable(valid);
    SetShown(_emailError, !valid);
}

// Unlike OnChangeInput, tells an empty address from a malformed one, so each gets its own message.
// The mark is set on both outcomes, which also clears one left from before.
bool ForgetPasswordPopup::CheckEmail() {
    const std::string& email = _emailInput->Text();
    std::string message;
    if (email.empty()) message = RequiredText("FORM_VALIDATION_FIELD_EMAIL");
    else if (!Utils::StringUtils::EmailIsValid(email)) message = Language::Translate("FORM_VALIDATION_EMAIL");
    if (!message.empty())
        if (auto* toast = ErrorMessage::Instance()) toast->AddMessage(message);
    SetShown(_emailError, !message.empty());
    return !message.empty();
}

void ForgetPasswordPopup::OnClickRecover(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (CheckEmail()) return;
    // Keeps a second click from sending the request again. OnChangeInput enables the button once
    // more when a valid address is entered.
    _recoverButton->SetIsEnable(false);
    // Raised before the request, so that an answer coming at once still finds a loading screen to
    // hide.
    PopupManager::Instance()->ShowLoading(PopupName::ForgetPassword);
    if (const auto password = WebModule<WebService::Password::PasswordManager>()) password->Recover(_emailInput->Text());
}

void ForgetPasswordPopup::OnRecoveredRequested(const void*, const WebService::Password::RecoverAccountArgs& e) {
    auto* popups = PopupManager::Instance();
    // The name must match the one given to ShowLoading in OnClickRecover. Hidden before the result
    // is shown, so the message does not come up under the loading state.
    popups->HideLoading(PopupName::ForgetPassword);
    if (e.IsAccountExist)
        popups->ShowLocalizedMessage("FORGET_PASSWORD_THANKS_POPUP_TITLE", "FORGET_PASSWORD_THANKS_POPUP_CONTENT");
    else
        popups->ShowLocalizedErrorMessage("FORGET_PASSWORD_ACCOUNT_NOT_EXIST");
}

// ---- ChangePasswordPopup ----

void ChangePasswordPopup::OnAddEvent() { ChangeButton->ClickHandler.Add(this, &ChangePasswordPopup::OnClickChange); }

void ChangePasswordPopup::OnRemoveEvent() {
    if (ChangeButton) ChangeButton->ClickHandler.Remove(this, &ChangePasswordPopup::OnClickChange);
}

void ChangePasswordPopup::OnChangeLanguage() {
    BasePopup::OnChangeLanguage();
    if (Title) Title->SetText(Language::Translate("CHANGE_PASSWORD_POPUP_TITLE"));
    if (OldPasswordInput) OldPasswordInput->SetDefaultText(Language::Translate("REGISTER_POPUP_OLD_PASSWORD"));
    if (NewPasswordInput) NewPasswordInput->SetDefaultText(Language::Translate("REGISTER_POPUP_PASSWORD"));
    if (ConfirmPasswordInput)
        ConfirmPasswordInput->SetDefaultText(Language::Translate("REGISTER_POPUP_CONFIRM_PASSWORD"));
    // front() on an empty vector is undefined, so the size is tested first, then the label itself.
    if (ChangeButton && !ChangeButton->Labels.empty() && ChangeButton->Labels.front())
        ChangeButton->Labels.front()->SetText(Language::Translate("CHANGE_PASSWORD_POPUP_CHANGE_POPUP"));
}

void ChangePasswordPopup::HideMarks() {
    SetShown(OldPasswordError, false);
    SetShown(NewPasswordError, false);
    SetShown(ConfirmPasswordError, false);
}

void ChangePasswordPopup::OnShow() {
    BasePopup::OnShow();
    HideMarks();
    // The list holds copies of the refs, which still point to the same inputs, so the real fields
    // are emptied.
    for (const auto& input : {OldPasswordInput, NewPasswordInput, ConfirmPasswordInput})
        if (input) input->SetText("");
    // The typed passwords are also kept in members after a click; clearing them here keeps an
    // earlier attempt from carrying over to this showing.
    _oldPassword.clear();
    _newPassword.clear();
    _confirmPassword.clear();
}

std::string ChangePasswordPopup::CheckOldPass() const { return CheckPassword(_oldPassword, MinPasswordLength); }

std::string ChangePasswordPopup::CheckPass() const { return CheckPassword(_newPassword, MinPasswordLength); }

// Two empty strings match here. That does no harm because OnClickChange runs CheckPass first,
// which stops an empty new password.
std::string ChangePasswordPopup::CheckConfirmPass() const {
    return _confirmPassword == _newPassword ? std::string() : Language::Translate("FORM_VALIDATION_PASSWORD_CONFIRM");
}

void ChangePasswordPopup::OnClickChange(const void*, const Base::EventArgs&) {
    HideMarks();
    // Read into members because the checks take no arguments, and so the request sends the very
    // values that were checked.
    _oldPassword = OldPasswordInput->Text();
    _newPassword = NewPasswordInput->Text();
    _confirmPassword = ConfirmPasswordInput->Text();
    // Only the first failing field is told and marked.
    const std::pair<std::string (ChangePasswordPopup::*)() const, Engine::Ref<Engine::GameObject>*> checks[] = {
        {&ChangePasswordPopup::CheckOldPass, &OldPasswordError},
        {&ChangePasswordPopup::CheckPass, &NewPasswordError},
        {&ChangePasswordPopup::CheckConfirmPass, &ConfirmPasswordError},
    };
    // The order of the table decides which error is told. With old "abc123", new "xyz" and an
    // empty confirmation, the first check passes, the second fails with 3 of 6 characters, and the
    // confirmation is never compared.
    for (const auto& [check, mark] : checks) {
        const std::string message = (this->*check)();
        if (message.empty()) continue;
        Toast({message});
        SetShown(*mark, true);
        return;
    }
    PopupManager::Instance()->ShowLoading(PopupName::ChangePassword);
    const auto account = WebModule<WebService::Account::AccountManager>();
    if (!account) {
        // With no account module no callback will ever come, so the loading screen has to be taken
        // down here.
        PopupManager::Instance()->HideLoading(PopupName::ChangePassword);
        return;
    }
    // Captures a Ref and not a bare this: the answer may come after the popup is gone, and the
    // test of self then drops it.
    account->ChangePassword(_oldPassword, _newPassword,
                            [self = Engine::Ref<ChangePasswordPopup>(this)](const WebService::Response& response) {
                                if (self) self->OnCompleteUpdatePassword(response);
                            });
}

// Only success closes the form; a wrong old password leaves it open with its fields as typed,
// ready for another try.
void ChangePasswordPopup::OnCompleteUpdatePassword(const WebService::Response& response) {
    auto* popups = PopupManager::Instance();
    if (response.Code == ResponseCode::Ok) {
        popups->HidePopup(this, false, true);
        popups->ShowLocalizedMessage("CHANGE_MAIL_POPUP_HEADER", "CHANGE_MAIL_POPUP_SUCCESS");
    } else if (response.Code == ResponseCode::WrongPassword) {
        popups->ShowLocalizedMessage("CHANGE_MAIL_POPUP_HEADER", "FORM_VALIDATION_PASSWORD_OLD");
    }
    // Outside the branches, so the loading screen goes away whatever the code.
    popups->HideLoading(PopupName::ChangePassword);
}

} // namespace Com::Ombrix::View::Popup
