/*
 * Drives counter badges and a star row. A badge stores its count, shows or hides itself, writes
 * its labels and then raises its change event. A group listens to its child badges and writes
 * their sum to the parent badge, which raises its own event in turn, so groups can be stacked.
 */
#include "ui/widgets/MessageCount.h"

#include "ui/core/TweenView.h"

#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/Text.h"

#include <string>

namespace Com::Ombrix::View::Component {

void MessageCount::Awake() { RichCountText = GetGameObject()->GetComponentInChildren<Engine::Gui::RichTextLabel>(); }

void MessageCount::Start() {
    // Hides a badge that has no count yet; a positive count set before Start is kept.
    if (_numberCount <= 0) SetNumberCount(0);
}

void MessageCount::SetNumberCount(int count) {
    _numberCount = count;
    GetGameObject()->SetActive(count > 0);
    // 9 reads "9" and 10 reads "9+". The event below still carries the real count, so children of
    // 12 and 3 add up to 15.
    const std::string shown = count < 10 ? std::to_string(count) : "9+";
    if (CountText) CountText->SetText(shown);
    if (RichCountText) RichCountText->SetText(shown);
    ChangeValueHandler.Raise(this, count);
}

void MessageCount::SetActiveColor(bool isActive) {
    if (!_bg) _bg = GetGameObject()->GetComponent<Engine::Gui::Image>();
    // Without a background the text colours stay as they are too, so the two do not end up
    // mismatched.
    if (!_bg) return;
    // Background and text take opposite colours: active means dark behind light, inactive the
    // reverse.
    TweenView::ColorTo(_bg.Get(), isActive ? _darkColor : _lightColor, 0)->Start();
    if (RichCountText) TweenView::ColorTo(RichCountText.Get(), isActive ? _lightColor : _darkColor, 0)->Start();
    if (CountText) TweenView::ColorTo(CountText.Get(), isActive ? _lightColor : _darkColor, 0)->Start();
}

void GroupMessageCount::Start() {
    // Counts set before the subscription raised no event here, so they are summed once first.
    UpdateSum();
    for (const Engine::Ref<MessageCount>& child : _childMassage)
        if (child) child->ChangeValueHandler.Add(this, &GroupMessageCount::OnChildChange);
}

void GroupMessageCount::OnDestroy() {
    for (const Engine::Ref<MessageCount>& child : _childMassage)
        if (child) child->ChangeValueHandler.Remove(this, &GroupMessageCount::OnChildChange);
}

void GroupMessageCount::UpdateSum() {
    if (!_parentMessage) return;
    // Added up afresh each time instead of by difference, since a child also raises its event when
    // its value is unchanged.
    int sum = 0;
    for (const Engine::Ref<MessageCount>& child : _childMassage)
        if (child) sum += child->NumberCount();
    _parentMessage->SetNumberCount(sum);
}

void LeagueStar::SetStar(int star) {
    // With 5 stars, a count of 3 lights indexes 0 to 2. The cast keeps the comparison signed, so a
    // negative count lights none; a count above the size lights them all.
    for (std::size_t i = 0; i < Stars.size(); ++i)
        if (Stars[i]) Stars[i]->SetActive(static_cast<int>(i) < star);
}

} // namespace Com::Ombrix::View::Component
