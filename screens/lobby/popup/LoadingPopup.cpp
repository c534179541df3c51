/*
 * Ties the spinner's animation and the message line to the stages of a showing: the spinner stands
 * still until the popup is fully shown, and the line stays hidden until a text is given.
 */
#include "screens/lobby/popup/LoadingPopup.h"

#include "core/language/LanguageManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/text/RichTextLabel.h"

namespace Com::Ombrix::View::Popup {

void LoadingPopup::OnInit() {
    BasePopup::OnInit();
    if (Message) Message->GetGameObject()->SetActive(false);
    delayShow = ShowDelay;
}

void LoadingPopup::OnShow() {
    BasePopup::OnShow();
    if (Ani) Ani->SetSpeed(0);
}

void LoadingPopup::OnShowComplete() {
    BasePopup::OnShowComplete();
    if (Ani) Ani->SetSpeed(1);
}

void LoadingPopup::OnHide() {
    BasePopup::OnHide();
    // Keeps a message from one showing out of the next, which starts without a line unless
    // ShowContent is called again.
    if (Message) Message->GetGameObject()->SetActive(false);
}

void LoadingPopup::ShowContent(const std::string& content) {
    if (!Message) return;
    Message->SetText(content);
    Message->GetGameObject()->SetActive(true);
}

void LoadingPopup::ShowNoInternetInfo() { ShowContent(Language::Translate("MESSAGE_REMIND_RECONNECT_CONTENT")); }

} // namespace Com::Ombrix::View::Popup
