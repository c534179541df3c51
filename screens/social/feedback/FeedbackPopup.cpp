/*
 * Runs the feedback form: the player types a message and, if they like, an address, and a tap on
 * send passes both checks before the mail module gets the report. The _sending flag ties the steps
 * together: it goes up just before the send, makes further taps and foreign answers fall through,
 * and comes down on a failed delivery or once the popup has finished hiding. The mail module's
 * ReportSentHandler brings the outcome back, which either frees the button for another try or
 * thanks the player and closes. The builder at the end creates the controls that the handlers
 * reach through the popup's public references.
 */
#include "screens/social/feedback/FeedbackPopup.h"

#include "screens/lobby/popup/PopupText.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "core/utils/StringUtils.h"
#include "ui/controls/EnhancedInput.h"
#include "ui/core/ErrorMessage.h"
#include "ui/core/PrefabKit.h"
#include "ui/popup/PopupManager.h"
#include "webservice/auth/AuthManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/mail/MailManager.h"

#include "platform/base/Utf16.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/Text.h"

#include <memory>

namespace Com::Ombrix::View::Popup::Report {

namespace {

namespace WS = WebService;

// Looked up at each use and null when the web service manager is missing, so callers test the
// result and hold it in a local while they work with it.
template <class T> std::shared_ptr<T> Module() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<T>() : nullptr;
}

// Touches the object only when its state differs. CheckEmail comes through here on each edit of
// the address, mostly with nothing to change.
void Activate(Engine::GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

// A missing field reads as empty text, which fails CheckMessage but passes CheckEmail.
std::string TextOf(const Engine::Ref<EnhancedInput>& input) { return input ? input->Text() : std::string(); }

// Codes the REST client itself answers with a popup or a sign-out.
bool ToldByTheClient(WS::ResponseCode code) {
    using WS::ResponseCode;
    // OnReportSent leaves out its own error popup for these codes, so the player is not told twice
    // about one failure.
    return code == ResponseCode::ServiceError || code == ResponseCode::Forbidden ||
           code == ResponseCode::SessionExpired || code == ResponseCode::ServiceUnavailable ||
           code == ResponseCode::SystemMaintenance;
}

// Without a banner on screen the message is dropped; the red marker beside the field still shows
// the problem.
void Toast(const std::string& message) {
    if (auto* banner = ErrorMessage::Instance()) banner->AddMessage(message);
}

} // namespace

// Each handler added here has its counterpart in OnRemoveEvent; a new one must go into both, or it
// stays registered after the popup has let go of the rest.
void FeedbackPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (EmailInput) EmailInput->OnValueChanged().Add(this, &FeedbackPopup::OnChangeEmailInput);
    if (MessageInput) MessageInput->OnValueChanged().Add(this, &FeedbackPopup::OnChangeMessageInput);
    if (SendButton) SendButton->ClickHandler.Add(this, &FeedbackPopup::OnClickSendButton);
    if (CancelButton) CancelButton->ClickHandler.Add(this, &FeedbackPopup::OnClickCancel);
    // The mail module raises this for whoever listens, not for one request, which is why
    // OnReportSent looks at _sending first.
    if (auto mail = Module<WS::Mail::MailManager>()) mail->ReportSentHandler.Add(this, &FeedbackPopup::OnReportSent);
}

void FeedbackPopup::OnRemoveEvent() {
    BasePopup::OnRemoveEvent();
    if (EmailInput) EmailInput->OnValueChanged().Remove(this, &FeedbackPopup::OnChangeEmailInput);
    if (MessageInput) MessageInput->OnValueChanged().Remove(this, &FeedbackPopup::OnChangeMessageInput);
    if (SendButton) SendButton->ClickHandler.Remove(this, &FeedbackPopup::OnClickSendButton);
    if (CancelButton) CancelButton->ClickHandler.Remove(this, &FeedbackPopup::OnClickCancel);
    if (auto mail = Module<WS::Mail::MailManager>()) mail->ReportSentHandler.Remove(this, &FeedbackPopup::OnReportSent);
}

// The builder leaves both placeholders without text; the hints come from here, and are translated
// again when the language changes.
void FeedbackPopup::OnChangeLanguage() {
    BasePopup::OnChangeLanguage();
    if (EmailInput) EmailInput->SetDefaultText(Language::Translate("FEEDBACK_POPUP_EMAIL"));
    if (MessageInput) MessageInput->SetDefaultText(Language::Translate("FEEDBACK_POPUP_DESCRIPTION"));
}

void FeedbackPopup::OnShow() {
    BasePopup::OnShow();
    Helper::AnalyticsHelper::Instance().TrackFeedbackOpen();
    // Cleared without notifying, so the change handlers do not run. The markers left from an
    // earlier opening are therefore taken down by hand below.
    if (EmailInput) EmailInput->SetTextWithoutNotify("");
    if (MessageInput) MessageInput->SetTextWithoutNotify("");
    Activate(EmailError.Get(), false);
    Activate(MessageError.Get(), false);
}

// After a successful send this is where the form is unlocked, so the next opening starts with a
// usable button.
void FeedbackPopup::OnHideComplete() {
    BasePopup::OnHideComplete();
    _sending = false;
    if (SendButton) SendButton->SetInteractable(true);
}

// The length is counted in UTF-16 units, not bytes: an accented letter such as é counts as 1 and
// an emoji outside the basic plane as 2. The flag governs the toast alone; the marker follows the
// result either way.
bool FeedbackPopup::CheckMessage(bool isShowError) {
    if (Base::Utf16Length(TextOf(MessageInput)) > static_cast<std::size_t>(_minContentLength)) {
        Activate(MessageError.Get(), false);
        return true;
    }
    Activate(MessageError.Get(), true);
    if (isShowError)
        Toast(Language::TranslateFormat("FORM_VALIDATION_MIN_LENGTH",
                                        Language::Translate("FORM_VALIDATION_FIELD_MESSAGE"), _minContentLength));
    return false;
}

// The address is optional, so an empty one passes and SupportEmail stands in for it when the
// report goes out.
bool FeedbackPopup::CheckEmail(bool isShowError) {
    const std::string email = TextOf(EmailInput);
    if (email.empty() || Utils::StringUtils::EmailIsValid(email)) {
        Activate(EmailError.Get(), false);
        return true;
    }
    Activate(EmailError.Get(), true);
    if (isShowError) Toast(Language::Translate("FORM_VALIDATION_EMAIL"));
    return false;
}

// Judged while typing but without a toast: the marker stands while the address is incomplete and
// goes when it becomes valid or the field is emptied.
void FeedbackPopup::OnChangeEmailInput(const void*, const Engine::Gui::ValueArgs<std::string>&) { CheckEmail(false); }

// Editing only takes the marker down; the length is judged again at the next tap on send.
void FeedbackPopup::OnChangeMessageInput(const void*, const Engine::Gui::ValueArgs<std::string>&) {
    Activate(MessageError.Get(), false);
}

// The popup's own address wins over the configured one. The result is empty when neither is there.
std::string FeedbackPopup::SupportEmail() const {
    if (!_defaultFeedbackEmail.empty()) return _defaultFeedbackEmail;
    const auto& config = Core::GlobalManager::miscConfig();
    return config ? config->ReportEmail() : std::string();
}

void FeedbackPopup::OnClickSendButton(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    // A second tap before the button has greyed out sends nothing more.
    if (_sending) return;
    // The message is checked first and a failure ends the tap, so at most one toast appears per
    // tap.
    if (!CheckMessage(true)) return;
    if (!CheckEmail(true)) return;
    // Fetched before the form is locked: with no module to send through, the button stays usable.
    const auto mail = Module<WS::Mail::MailManager>();
    if (!mail) return;
    Helper::AnalyticsHelper::Instance().TrackFeedbackSend();
    const std::string email = TextOf(EmailInput);
    const auto auth = Module<WS::Auth::AuthManager>();
    // Raised before Send, because OnReportSent ignores any answer that finds the flag down, even
    // one raised from inside the call.
    _sending = true;
    if (SendButton) SendButton->SetInteractable(false);
    mail->Send(Subject, TextOf(MessageInput), email.empty() ? SupportEmail() : email,
               auth ? auth->LoginType() : WS::Auth::LoginType::None, Core::GlobalManager::PublishStore);
}

void FeedbackPopup::OnReportSent(const void*, const Base::EventArgs&) {
    // An answer to a report this popup is not waiting for must not close it or thank the player.
    if (!_sending) return;
    auto* popups = PopupManager::Instance();
    const auto mail = Module<WS::Mail::MailManager>();
    if (mail && mail->LastCode() != WS::ResponseCode::Ok) {
        // Not delivered: no thanks, and the message stays to be sent again.
        _sending = false;
        if (SendButton) SendButton->SetInteractable(true);
        if (popups && !ToldByTheClient(mail->LastCode()))
            popups->ShowLocalizedErrorMessage("MESSAGE_POPUP_SERVICE_ERROR_CONTENT");
        return;
    }
    if (!popups) return;
    popups->ShowLocalizedMessage("FEEDBACK_THANKS_POPUP_TITLE", "FEEDBACK_THANKS_POPUP_CONTENT");
    // _sending stays up here on purpose of the flow: until OnHideComplete lowers it, a tap during
    // the closing sends no second report.
    popups->HidePopup(this);
}

// A report already handed to the mail module is not recalled. Once the hiding is complete the flag
// is down, and a late answer is ignored.
void FeedbackPopup::OnClickCancel(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (auto* popups = PopupManager::Instance()) popups->HidePopup(PopupName::Feedback);
}

// ---- Builder

namespace {

using Engine::GameObject;
using Engine::Transform;

// The typed text and the placeholder are stretched siblings over the same background image, so
// both occupy the same area of the field.
EnhancedInput* Input(const std::string& name, Transform* parent, Engine::Vector2 position, Engine::Vector2 size) {
    GameObject* object = Kit::Placed(name, parent, position, size);
    object->AddComponent<Engine::Gui::Image>()->SetColor({0.93f, 0.94f, 0.97f, 1});
    auto* text = Kit::Stretched("Text", object->GetTransform())->AddComponent<Engine::Gui::RichTextLabel>();
    text->SetColor(Kit::TextColor);
    auto* placeholder = Kit::Stretched("Placeholder", object->GetTransform())->AddComponent<Engine::Gui::Text>();
    placeholder->SetColor({0.55f, 0.55f, 0.6f, 1});
    // As large as the typed text it stands for.
    placeholder->SetFontSize(text->FontSize());
    auto* input = object->AddComponent<EnhancedInput>();
    input->SetTextComponent(text);
    input->SetPlaceholder(placeholder);
    return input;
}

// Starts hidden; CheckMessage and CheckEmail raise it when their field fails.
GameObject* Mark(const std::string& name, Transform* parent, Engine::Vector2 position) {
    GameObject* mark = Kit::Box(name, parent, position, {30, 30}, {0.85f, 0.2f, 0.2f, 1});
    mark->SetActive(false);
    return mark;
}

EnhancedButton* Captioned(const std::string& name, Transform* parent, Engine::Vector2 position, const std::string& key) {
    EnhancedButton* button = Kit::Button(name, parent, position, {220, 64});
    Localized(Kit::Label("Label", button->GetTransform(), {0, 0}, {220, 64}), key)->SetColor(Kit::ButtonTextColor);
    return button;
}

} // namespace

// Positions count from the centre. The fields span -290 to 250 across and the markers 280 to 310,
// which leaves 30 units between them and 40 to the popup's edge at 350.
GameObject* BuildFeedbackPopup(Transform* parent) {
    auto* popup = Kit::Popup<FeedbackPopup>("FeedbackPopup", parent, {700, 560});
    Transform* content = Kit::Content(popup);
    Localized(Kit::Label("Title", content, {0, 230}, {560, 50}), "FEEDBACK_POPUP_TITLE");
    popup->EmailInput = Input("EmailInput", content, {-20, 140}, {540, 60});
    popup->EmailError = Mark("EmailError", content, {295, 140});
    auto* message = Input("MessageInput", content, {-20, -20}, {540, 220});
    // Enter starts a new line in the message instead of submitting it.
    message->SetLineType(Engine::Gui::InputField::LineType::MultiLineNewline);
    popup->MessageInput = message;
    popup->MessageError = Mark("MessageError", content, {295, -20});
    popup->CancelButton = Captioned("CancelButton", content, {-130, -210}, "FEEDBACK_POPUP_CANCEL");
    popup->SendButton = Captioned("SendButton", content, {130, -210}, "FEEDBACK_POPUP_SEND");
    return popup->GetGameObject();
}

} // namespace Com::Ombrix::View::Popup::Report
