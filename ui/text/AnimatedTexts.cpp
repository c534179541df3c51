/*
 * Shows numbers in rich text labels, some with a signed, coloured change beside them.
 * AnimatedChangedScore writes once, while the other classes let a tween produce intermediate
 * numbers and write the label from its callback. The callbacks outlive the call that started them,
 * so they work on copied start values and on references they check before use.
 */
#include "ui/text/AnimatedTexts.h"

#include "platform/base/Format.h"
#include "platform/base/Rounding.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/tween/Tweens.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Com::Ombrix::View::Component {

namespace {

int Channel(float value) {
    // Half to even: 0.5 * 255 = 127.5 becomes 128, written as 80 in hex. Components outside 0 to 1
    // end at 0 or 255. The colour's alpha is not used.
    const double rounded = Base::RoundToEven(static_cast<double>(value) * 255);
    return static_cast<int>(std::clamp(rounded, 0.0, 255.0));
}

} // namespace

std::string GetColor(Engine::Color color, const std::string& text) {
    const std::string tag = fmt::format("<color=#{:02X}{:02X}{:02X}>", Channel(color.r), Channel(color.g), Channel(color.b));
    return fmt::format("{0}{1}", tag, text);
}

void AnimatedChangedScore::ShowScore() {
    // A Value of 120 with a Change of -3 reads "120 - 3", the sign set apart by a space. A change
    // of 0 leaves the part after the value empty.
    const std::string change = Change != 0 ? Base::Format("{0:+ #;- #;0}", Change) : std::string();
    if (auto* label = Label()) label->SetText(fmt::format("{0} {1}", Value, GetColor(changedColor, change)));
}

Engine::Gui::RichTextLabel* AnimatedChangedScore::Label() const { return GetComponent<Engine::Gui::RichTextLabel>(); }

void AnimatedLabel::Awake() { Label = GetComponent<Engine::Gui::RichTextLabel>(); }

void AnimatedLabel::SetValue(int value) {
    // Copied because _oldValue is overwritten below, while the tween may still be running. The
    // next count starts from the value set here, even if the label has not reached it: 10 and then
    // 25 counts 0 to 10 and 10 to 25.
    const int from = _oldValue;
    Engine::Ref<Engine::Gui::RichTextLabel> label = Label;
    Engine::Tween::To<int>([from] { return from; },
                           [label](int shown) {
                               if (label) label->SetText(std::to_string(shown));
                           },
                           value, 0.5f)
        ->SetEase(Engine::Tween::Ease::InOutQuad)
        .SetTarget(this);
    _oldValue = value;
}

void AnimatedNumericText::Awake() { TextPercent = GetComponent<Engine::Gui::RichTextLabel>(); }

void AnimatedNumericText::SetValue(float value) {
    if (!TextPercent) return;
    Engine::Gui::RichTextLabel* label = TextPercent.Get();
    // The count is registered under the label as its target, so this ends the previous one before
    // both could write.
    Engine::Tween::Kill(label);
    Engine::Ref<Engine::Gui::RichTextLabel> ref = TextPercent;
    Engine::Tween::To<float>([] { return 0.0f; },
                             [ref](float shown) {
                                 // Cuts the fraction off, so 99.7 shows as 99.
                                 if (ref) ref->SetText(std::to_string(static_cast<long long>(std::trunc(shown))));
                             },
                             value, 0.5f)
        ->SetTarget(label);
}

void AnimatedNumericText::Reset() {
    if (TextPercent) TextPercent->SetText({});
}

void AnimatedNumericText::OnDestroy() {
    if (TextPercent) Engine::Tween::Kill(TextPercent.Get());
}

void AnimatedReward::OnInit() {
    if (_label) _label->SetText({});
}

void AnimatedReward::Show() {
    // Write reads the change from _change, so the count can lower it without touching Change.
    _change = Change;
    Write(Value);
}

void AnimatedReward::ShowAnimation() {
    Show();
    StartCoroutine(Animated());
}

Base::Enumerator AnimatedReward::Animated() {
    co_yield Engine::WaitForSeconds{1};
    // Read after the one-second pause, so what is set during it still counts.
    const int change = Change;
    const int value = Value;
    // Both tweens share length and easing, so the numbers move together: 100 with +20 passes 110
    // with +10 and ends at 120 with no change shown. This one just updates _change; the label is
    // written by the second. Value and Change keep their original numbers.
    Engine::Tween::To<int>([change] { return change; }, [this](int shown) { _change = shown; }, 0, 0.8f)
        ->SetEase(Engine::Tween::Ease::InOutQuad)
        .SetTarget(this);
    Engine::Tween::To<int>([value] { return value; }, [this](int shown) { Write(shown); }, value + change, 0.8f)
        ->SetEase(Engine::Tween::Ease::InOutQuad)
        .SetTarget(this);
}

void AnimatedReward::Write(int value) {
    if (!_label) return;
    const std::string change = _change != 0 ? Base::Format("{0:+#;-#;0}", _change) : std::string();
    _label->SetText(fmt::format("{0}{1}{2}", value, _separatorSymbol, GetColor(ChangedColor, change)));
}

} // namespace Com::Ombrix::View::Component
