/*
 * Runs two report forms and an icon row for select boxes. The problem report switches its send
 * button as the fields change, checks the form on a press, hands it to the mail manager and waits
 * for that manager's sent event before thanking the player and closing. The player report takes an
 * account and a name from the popup data when shown, passes the account to the realtime report
 * module on a press, and forgets both on hiding.
 */
#include "screens/lobby/popup/ReportPopups.h"

#include "screens/lobby/popup/PopupText.h"
#include "table/scene/PlayerMenu.h"
#include "ui/core/ErrorMessage.h"
#include "ui/popup/PopupManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/config/IGameConfig.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "core/utils/StringUtils.h"
#include "platform/base/StringUtil.h"
#include "platform/base/Utf16.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Layout.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/push/ReportManager.h"
#include "webservice/auth/AuthManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/mail/MailManager.h"

#include <string>

namespace Com::Ombrix::View::Popup {

namespace {

// Gives null while there is no web service manager, so callers test one result and never touch the
// manager themselves.
template <class Module> std::shared_ptr<Module> WebModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<Module>() : nullptr;
}

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

// ---- ReportPopup ----

namespace Report {

// Each handler added here has its match in OnRemoveEvent, with the same object and method; a new
// subscription needs a line in both. The mail manager is not owned by this popup, so a handler
// left on it could outlive the form.
void ReportPopup::OnAddEvent() {
    if (_emailInput) _emailInput->OnValueChanged().Add(this, &ReportPopup::OnChangeEmailInput);
    if (MessageInput) MessageInput->OnValueChanged().Add(this, &ReportPopup::OnChangeMessageInput);
    if (TypeDownButton) {
        TypeDownButton->OnSelectHandler.Add(this, &ReportPopup::OnSelectTypeDownButton);
        TypeDownButton->ShowDropdownHandler.Add(this, &ReportPopup::OnShowDropdownHandler);
    }
    if (_sendButton) _sendButton->ClickHandler.Add(this, &ReportPopup::OnClickSendButton);
    if (const auto mail = WebModule<WebService::Mail::MailManager>())
        mail->ReportSentHandler.Add(this, &ReportPopup::OnReportSent);
}

void ReportPopup::OnRemoveEvent() {
    if (_emailInput) _emailInput->OnValueChanged().Remove(this, &ReportPopup::OnChangeEmailInput);
    if (MessageInput) MessageInput->OnValueChanged().Remove(this, &ReportPopup::OnChangeMessageInput);
    if (TypeDownButton) {
        TypeDownButton->OnSelectHandler.Remove(this, &ReportPopup::OnSelectTypeDownButton);
        TypeDownButton->ShowDropdownHandler.Remove(this, &ReportPopup::OnShowDropdownHandler);
    }
    if (_sendButton) _sendButton->ClickHandler.Remove(this, &ReportPopup::OnClickSendButton);
    if (const auto mail = WebModule<WebService::Mail::MailManager>())
        mail->ReportSentHandler.Remove(this, &ReportPopup::OnReportSent);
}

// Starts from the translation again instead of editing the shown text, because the [EMAIL] mark is
// gone once replaced. Without a misc config the mark becomes empty text.
void ReportPopup::OnChangeLanguage() {
    BasePopup::OnChangeLanguage();
    if (_content) {
        const auto& misc = Core::GlobalManager::miscConfig();
        _content->SetText(Base::ReplaceAll(Language::Translate("REPORT_POPUP_CONTENT"), "[EMAIL]",
                                           misc ? misc->ReportEmail() : std::string()));
    }
    InitTypeData();
}

// Each entry carries its translation key as the value and the translation as the label, running
// from REPORT_POPUP_TYPE_1 to REPORT_POPUP_TYPE_7. The selection handler relies on the value being
// a key, so the two must change together.
void ReportPopup::InitTypeData() {
    if (!TypeDownButton) return;
    std::vector<EnhancedDropdown::DropdownValue> values;
    for (int type = 1; type <= TypeCount; ++type) {
        const std::string key = "REPORT_POPUP_TYPE_" + std::to_string(type);
        values.push_back({ControlValue(key), Language::Translate(key)});
    }
    TypeDownButton->UpdateValue(std::move(values));
}

void ReportPopup::OnShow() {
    BasePopup::OnShow();
    SetShown(EmailError, false);
    SetShown(MessageError, false);
    if (TypeDownButton) TypeDownButton->SetDefault(0);
    UpdateSendBtnState();
}

void ReportPopup::UpdateSendBtnState() {
    if (!_sendButton) return;
    const bool filled = MessageInput && !MessageInput->Text().empty() && _emailInput && !_emailInput->Text().empty();
    _sendButton->SetIsEnable(filled);
}

// Keeps the translated words, not the key, so the mail carries the type in the language in use
// when it was selected.
void ReportPopup::OnSelectTypeDownButton(const void*, const EnhancedDropdown::DropdownValue& value) {
    _reportTypeCurrent = Language::Translate(value.Key.ToString());
}

bool ReportPopup::ValidateData() {
    std::vector<std::string> errors;
    const std::string email = _emailInput ? _emailInput->Text() : std::string();
    const std::string message = MessageInput ? MessageInput->Text() : std::string();
    const bool emailValid = Utils::StringUtils::EmailIsValid(email);
    SetShown(EmailError, !emailValid);
    if (!emailValid) errors.push_back(Language::Translate("FORM_VALIDATION_EMAIL"));
    // The length is counted in UTF-16 units and must exceed MinMessageLength: "thanks" has 6 and
    // fails, "thanks!" has 7 and passes. A character outside the basic plane, such as most emoji,
    // counts as two.
    const bool messageValid = Base::Utf16Length(message) > static_cast<std::size_t>(MinMessageLength);
    SetShown(MessageError, !messageValid);
    if (!messageValid)
        errors.push_back(Language::TranslateFormat("FORM_VALIDATION_MIN_LENGTH",
                                                   Language::Translate("FORM_VALIDATION_FIELD_MESSAGE"), MinMessageLength));
    if (errors.empty()) return true;
    if (auto* toast = ErrorMessage::Instance()) toast->AddMessages(errors);
    return false;
}

void ReportPopup::OnClickSendButton(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (!_emailInput || !MessageInput || !ValidateData()) return;
    const auto mail = WebModule<WebService::Mail::MailManager>();
    if (!mail) return;
    const auto auth = WebModule<WebService::Auth::AuthManager>();
    mail->Send(_reportTypeCurrent, MessageInput->Text(), _emailInput->Text(),
               auth ? auth->LoginType() : WebService::Auth::LoginType::None, Core::GlobalManager::PublishStore);
    // Keeps a second press from sending the report again while the first is under way; editing a
    // field or reopening works the state out anew.
    _sendButton->SetIsEnable(false);
}

// Runs on the mail manager's event, not straight after the press, so the form and its text stay
// until the sending is reported.
void ReportPopup::OnReportSent(const void*, const Base::EventArgs&) {
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    popups->ShowLocalizedMessage("REPORT_THANKS_POPUP_TITLE", "REPORT_THANKS_POPUP_CONTENT");
    popups->HidePopup(this, false, true);
}

void ReportPopup::OnHideComplete() {
    BasePopup::OnHideComplete();
    if (_sendButton) _sendButton->SetIsEnable(true);
    if (_emailInput) _emailInput->SetText("");
    if (MessageInput) MessageInput->SetText("");
}

} // namespace Report

// ---- ReportPlayerPopup ----

namespace ReportPlayer {

void ReportPlayerPopup::Awake() {
    BasePopup::Awake();
    if (auto* popups = PopupManager::Instance()) popups->AddPopup(this);
    GetGameObject()->SetActive(false);
}

void ReportPlayerPopup::OnDestroy() {
    BasePopup::OnDestroy();
    // Removes the entry only while it still points here, so destroying an old popup cannot drop
    // one that a newer scene has registered under the same name.
    if (auto* popups = PopupManager::Instance(); popups && popups->RetrieveModule(PopupName::ReportPlayer) == this)
        popups->RemovePopup(PopupName::ReportPlayer);
}

void ReportPlayerPopup::OnAddEvent() {
    if (_cheatReportButton) _cheatReportButton->ClickHandler.Add(this, &ReportPlayerPopup::OnClickCheatReport);
}

void ReportPlayerPopup::OnRemoveEvent() {
    if (_cheatReportButton) _cheatReportButton->ClickHandler.Remove(this, &ReportPlayerPopup::OnClickCheatReport);
}

void ReportPlayerPopup::OnShow() {
    BasePopup::OnShow();
    // Data of another type gives null here, and the fields keep the empty state from the last
    // hide, so the account stays -1 and nobody is reported.
    if (const auto* data = std::any_cast<ReportPlayerData>(&Data())) {
        _accountId = data->AccountId;
        _name = data->Name;
    }
    // Only the name is escaped, so markup in the translated text still works while markup typed
    // into a name shows as plain characters.
    if (_content)
        _content->SetText(
            Base::ReplaceAll(Language::Translate("INGAME_REPORT_CONTENT"), "[NAME]", Engine::Gui::EscapeRichText(_name)));
}

void ReportPlayerPopup::OnClickCheatReport(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    // Counted before the account check, so a press without a player is tracked too.
    Helper::AnalyticsHelper::Instance().TrackReportCheat();
    // Opened without a player, there is nobody to report.
    if (_accountId >= 0) {
        const auto& sf = Core::GlobalManager::sfManager();
        if (const auto reports = sf ? sf->GetModule<Smartfox::Report::ReportManager>() : nullptr)
            reports->Report(_accountId);
    }
    if (auto* popups = PopupManager::Instance()) popups->HidePopup(this, false, true);
}

void ReportPlayerPopup::OnHide() {
    BasePopup::OnHide();
    _accountId = -1;
    _name.clear();
}

} // namespace ReportPlayer

// ---- TypeEnhancedSelectBoxItem ----

void TypeEnhancedSelectBoxItem::UpdateData(int index, const std::string& label, const ControlValue& value) {
    EnhancedSelectBoxItem::UpdateData(index, label, value);
    if (index >= 0 && static_cast<std::size_t>(index) < _icons.size() && _image) {
        const Engine::Gui::SpritePtr& icon = _icons[static_cast<std::size_t>(index)];
        _image->SetSprite(icon);
        _image->GetGameObject()->SetActive(icon != nullptr);
    }
    // The label and perhaps the icon have just changed, so the row is measured now instead of
    // keeping its old size until a later layout pass.
    if (auto* rect = dynamic_cast<Engine::Gui::RectTransform*>(GetTransform()))
        Engine::Gui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

} // namespace Com::Ombrix::View::Popup
