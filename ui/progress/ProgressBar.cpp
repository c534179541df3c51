/*
 * Turns a progress fraction into a width for the indicator and applies it at once or through a
 * delayed tween. The bar's rectangle is read anew on each update, so a resized bar is followed
 * from the next call on.
 */
#include "ui/progress/ProgressBar.h"

#include "ui/core/TweenView.h"

#include "platform/gui/RectTransform.h"

#include <algorithm>

namespace Com::Ombrix::View {

void ProgressBar::Awake() {
    if (!_bar || !_indicator) return;
    _defaultSize = {0, _bar->GetRect().height};
    _indicator->SetSizeDelta(_defaultSize);
}

void ProgressBar::Progress(float progress, bool hasEffect) {
    UpdateIndicator(_bar->GetRect().width * progress, hasEffect);
}

void ProgressBar::UpdateIndicator(float width, bool hasEffect) {
    // On a bar 200 wide, progress 0.25 asks for 50, while 1.5 asks for 300 and gets 200. A
    // negative frame width counts as 0, because std::clamp needs its upper limit not below the
    // lower.
    const auto frame = _bar->GetRect();
    // A value past its target (or below nothing) still fills just the frame.
    const Engine::Vector2 size{std::clamp(width, 0.0f, std::max(frame.width, 0.0f)), frame.height};
    if (hasEffect) {
        TweenItemPtr item = TweenView::SizeTo(_indicator.Get(), size, EffectTime);
        item->SetDelay(EffectDelay);
        item->Start();
    } else {
        _indicator->SetSizeDelta(size);
    }
}

void ProgressBar::Reset() { _indicator->SetSizeDelta(_defaultSize); }

void ProgressBar::OnDestroy() {
    if (_indicator) TweenView::KillAllTweens(_indicator.Get(), true);
    if (_bar) TweenView::KillAllTweens(_bar.Get(), true);
    BaseView::OnDestroy();
}

} // namespace Com::Ombrix::View
