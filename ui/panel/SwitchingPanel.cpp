/*
 * Slides pages between a shown and a hidden marker, with the panel choosing which page is in. A
 * page's next and back events reach the panel, which works out the new index and passes it to
 * ShowOnly; that sends one page in and the rest out. The current index is the state these paths
 * share.
 */
#include "ui/panel/SwitchingPanel.h"

#include "ui/core/TweenView.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"

namespace Com::Ombrix::View {

// Both anchors get the same x, so the page hangs on a point and keeps its size instead of
// stretching with its parent.
void SwitchingPanelItem::SetAnchors(float x) {
    if (auto* rect = dynamic_cast<Engine::Gui::RectTransform*>(GetTransform())) {
        rect->SetAnchorMin({x, 0.5f});
        rect->SetAnchorMax({x, 0.5f});
    }
}

// Listeners are told first, so they hear of the request even when the page is inactive or has no
// marker and does not move.
void SwitchingPanelItem::Show(bool isForce) {
    OnShowHandler.Raise(this);
    if (!GetGameObject()->ActiveInHierarchy() || !ShowPosition) return;
    const Engine::Ref<SwitchingPanelItem> self = this;
    // The target x is read now, so a marker that moves during the slide is not followed. The
    // anchors change once the tween begins, by which time the page may be gone, hence the test of
    // self.
    TweenView::MoveX(GetTransform(), ShowPosition->Position().x, isForce ? 0 : MoveTime)
        ->SetOnBegin([self](TweenItem&) {
            if (self) self->SetAnchors(0.5f);
        })
        .Start();
}

void SwitchingPanelItem::Hide(bool isForce) {
    if (!GetGameObject()->ActiveInHierarchy() || !HidePosition) return;
    const Engine::Ref<SwitchingPanelItem> self = this;
    TweenView::MoveX(GetTransform(), HidePosition->Position().x, isForce ? 0 : MoveTime)
        ->SetOnBegin([self](TweenItem&) {
            if (self) self->SetAnchors(self->AlignSide == Align::Left ? 0.0f : 1.0f);
        })
        .Start();
}

// The page count is taken once, here, and next and back wrap around it, so SwitchingItems must be
// filled before Init.
void SwitchingPanel::OnInit() {
    _length = static_cast<int>(SwitchingItems.size());
    AddEvent();
    for (const auto& item : SwitchingItems)
        if (item) item->Init();
}

void SwitchingPanel::OnAddEvent() {
    for (const auto& item : SwitchingItems) {
        if (!item) continue;
        item->OnGoBackHandler.Add(this, &SwitchingPanel::OnGoBack);
        item->OnGoNextHandler.Add(this, &SwitchingPanel::OnGoNext);
    }
}

void SwitchingPanel::OnRemoveEvent() {
    for (const auto& item : SwitchingItems) {
        if (!item) continue;
        item->OnGoBackHandler.Remove(this, &SwitchingPanel::OnGoBack);
        item->OnGoNextHandler.Remove(this, &SwitchingPanel::OnGoNext);
    }
}

// An index that matches no page slides all of them out and is still stored as the current one;
// Show then does nothing, because it checks the range.
void SwitchingPanel::ShowOnly(int index) {
    _currrentItemIndex = index;
    for (int i = 0; i < static_cast<int>(SwitchingItems.size()); ++i) {
        const auto& item = SwitchingItems[i];
        if (!item) continue;
        if (i == index) item->Show(false);
        else item->Hide(false);
    }
}

void SwitchingPanel::ShowItem(int indexItem) { ShowOnly(indexItem); }

void SwitchingPanel::ShowNextItem() {
    // Without pages there is nothing to move to (and no modulo to take).
    if (_length <= 0) return;
    // With three pages, going on from index 2 gives 3 % 3 = 0, the first page.
    ShowOnly((_currrentItemIndex + 1) % _length);
}

void SwitchingPanel::ShowBackItem() {
    if (_length <= 0) return;
    // The wrap is done by hand, since -1 % 3 is -1 in C++; from index 0 of three pages this gives
    // 2.
    ShowOnly(_currrentItemIndex - 1 < 0 ? _length - 1 : _currrentItemIndex - 1);
}

void SwitchingPanel::Show() {
    if (_currrentItemIndex >= 0 && _currrentItemIndex < static_cast<int>(SwitchingItems.size()))
        if (const auto& item = SwitchingItems[_currrentItemIndex]) item->Show(false);
}

void SwitchingPanel::HideAllItems(bool isForce) {
    for (const auto& item : SwitchingItems)
        if (item) item->Hide(isForce);
    // Back to the first page, so that a following Show slides that one in.
    _currrentItemIndex = 0;
}

} // namespace Com::Ombrix::View
