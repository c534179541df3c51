/*
 * Switches the slot panel between its three sizes. A button click picks the next state from the
 * current one, SetSlotState passes it to the children that are set and then stores it, and a child
 * answers by swapping its sprite or sliding to the marker for that state. Opening a minimised
 * panel is tracked, and folding it raises MinimizeHandler for the host.
 */
#include "screens/competition/SlotLayout.h"

#include "ui/core/TweenView.h"

#include "core/analytics/AnalyticsHelper.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"

namespace Com::Ombrix::View::Component::Slot {

void SlotSpriteLayoutChild::OnStateChanged(SlotLayoutState state) {
    if (!_image) return;
    switch (state) {
    case SlotLayoutState::MINIMIZED: _image->SetSprite(_minimizedSprite); break;
    case SlotLayoutState::NORMAL: _image->SetSprite(_normalSprite); break;
    case SlotLayoutState::MAXIMIZED: _image->SetSprite(_maximizedSprite); break;
    }
}

void SlotTransformLayoutChild::OnStateChanged(SlotLayoutState state) {
    const Engine::Ref<Engine::Transform>* marker = nullptr;
    switch (state) {
    case SlotLayoutState::MINIMIZED: marker = &_minimizedMarker; break;
    case SlotLayoutState::NORMAL: marker = &_normalMarker; break;
    case SlotLayoutState::MAXIMIZED: marker = &_maximizedMarker; break;
    }
    // A size without a marker leaves the part where it stands.
    if (!_rectTransform || !marker || !*marker) return;
    TweenView::MoveY(_rectTransform.Get(), (*marker)->LocalPosition().y, MoveTime, true)->Start();
}

void SlotLayout::OnInit() {
    // Set directly and not through a click, so start-up raises no MinimizeHandler and tracks
    // nothing.
    SetSlotState(SlotLayoutState::MINIMIZED);
    if (_maximizedButton) _maximizedButton->ClickHandler.Add(this, &SlotLayout::OnClickMaximize);
    if (_minimizedButton) _minimizedButton->ClickHandler.Add(this, &SlotLayout::OnClickMinimize);
}

void SlotLayout::OnDestroy() {
    if (IsInitialized()) {
        if (_maximizedButton) _maximizedButton->ClickHandler.Remove(this, &SlotLayout::OnClickMaximize);
        if (_minimizedButton) _minimizedButton->ClickHandler.Remove(this, &SlotLayout::OnClickMinimize);
    }
    BaseView::OnDestroy();
}

void SlotLayout::SetSlotState(SlotLayoutState state) {
    for (const auto& child : _layoutChilds)
        if (child) child->OnStateChanged(state);
    // Stored last: a child that asks slotState() inside OnStateChanged still gets the old size.
    _slotState = state;
}

// Toggles NORMAL and MAXIMIZED; a minimised panel ignores this button.
void SlotLayout::OnClickMaximize(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (_slotState == SlotLayoutState::MAXIMIZED) SetSlotState(SlotLayoutState::NORMAL);
    else if (_slotState == SlotLayoutState::NORMAL) SetSlotState(SlotLayoutState::MAXIMIZED);
}

void SlotLayout::OnClickMinimize(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    // The same button unfolds the panel: MINIMIZED goes to NORMAL, the two other sizes go to
    // MINIMIZED.
    if (_slotState == SlotLayoutState::MINIMIZED) {
        SetSlotState(SlotLayoutState::NORMAL);
        Helper::AnalyticsHelper::Instance().TrackOpenSlot();
        return;
    }
    SetSlotState(SlotLayoutState::MINIMIZED);
    MinimizeHandler.Raise(this, {});
}

} // namespace Com::Ombrix::View::Component::Slot
