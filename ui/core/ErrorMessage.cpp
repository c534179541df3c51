/*
 * Works through a queue of texts. The shown text stays at the front of messages while AddMessage
 * appends behind it; Hide drops it, and the end of the slide calls ShowStep for what is left.
 */
#include "ui/core/ErrorMessage.h"

#include "ui/core/TweenView.h"

#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"

namespace Com::Ombrix::View {

void ErrorMessage::Awake() {
    if (_instance) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
}

void ErrorMessage::Start() {
    CloseButton->ClickHandler.Add(this, &ErrorMessage::OnClickClose);
    Hide(true);
}

void ErrorMessage::AddMessage(const std::string& message) {
    // Compares with the last entry alone: A, B, A queues all three.
    if (!messages.empty() && messages.back() == message) return;
    messages.push_back(message);
    ShowStep();
}

void ErrorMessage::AddMessages(const std::vector<std::string>& msgs) {
    std::string joined;
    for (const std::string& message : msgs) {
        if (message.empty()) continue;
        // Tests the joined text, so empty entries leave no blank line: a, empty, b gives two
        // lines.
        if (!joined.empty()) joined += "\n";
        joined += message;
    }
    if (!joined.empty()) AddMessage(joined);
}

void ErrorMessage::ShowStep() {
    const bool show = !messages.empty();
    ErrorPosition->GetGameObject()->SetActive(show);
    CloseButton->GetGameObject()->SetActive(show);
    if (!show) return;
    ContentLabel->SetText(messages.front());
    TweenView::AnchoredMoveY(ErrorPosition.Get(), 0, SlideTime)->Start();
    StartCoroutine(AutoHide());
}

Base::Enumerator ErrorMessage::AutoHide() {
    co_yield Engine::WaitForSeconds{ShowTime};
    Hide(false);
}

void ErrorMessage::Hide(bool force) {
    // The toast may be destroyed during the slide; the reference then tests false.
    const Engine::Ref<ErrorMessage> self = this;
    // A text 60 high moves to y 80.
    TweenView::AnchoredMoveY(ErrorPosition.Get(), ContentLabel->PreferredHeight() + HiddenMargin, force ? 0 : SlideTime)
        ->SetOnComplete([self](TweenItem&) {
            if (self) self->ShowStep();
        })
        .Start();
    // A timed slide ends after this, so ShowStep then finds the next text, or an empty queue and
    // turns the toast off.
    if (!messages.empty()) messages.erase(messages.begin());
}

} // namespace Com::Ombrix::View
