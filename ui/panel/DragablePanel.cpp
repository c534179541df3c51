/*
 * A panel that follows the pointer sideways and fades with the distance. Let go near the middle it
 * glides back; further out it flies off and is destroyed. OnInit must run first, as it measures
 * the width and finds the canvas group that the other methods fade. _dragable and _isHide tell a
 * resting panel from one on its way out, and each stage raises a handler for listeners.
 */
#include "ui/panel/DragablePanel.h"

#include "ui/core/TweenView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RectTransform.h"

#include <cmath>

namespace Com::Ombrix::View {

void DragablePanel::OnInit() {
    _canvas = GetGameObject()->GetOrAddComponent<Engine::Gui::CanvasGroup>();
    // Invisible until Show fades it in.
    _canvas->SetAlpha(0);
    const Engine::Vector3 local = GetTransform()->LocalPosition();
    _startPosition = {local.x, local.y};
    float width = 0;
    // Any other kind of transform leaves the width at 0. It is read once, so a later resize does
    // not move the limits.
    if (const auto* rect = dynamic_cast<const Engine::Gui::RectTransform*>(GetTransform())) width = rect->GetRect().width;
    _haftWidth = width * 0.5f;
    _quarterWidth = width * 0.25f;
    _isHide = false;
    _isClickable = true;
    _dragable = true;
    AddEvent();
}

void DragablePanel::OnBeginDrag(Engine::Gui::PointerEventData& eventData) {
    if (!_dragable) return;
    _startDragPosition = eventData.position;
    BeginDragHandler.Raise(this);
}

void DragablePanel::OnDrag(Engine::Gui::PointerEventData& eventData) {
    if (!_dragable) return;
    const float d = eventData.position.x - _startDragPosition.x;
    // A panel of no width cannot be faded by distance; it stays as it is.
    if (_canvas && _haftWidth > 0) _canvas->SetAlpha(1 - std::abs(d / _haftWidth));
    Engine::Vector3 local = GetTransform()->LocalPosition();
    // Counted from the resting place and not from the last event, so steps do not add up to an
    // error.
    local.x = _startPosition.x + d;
    GetTransform()->SetLocalPosition(local);
}

void DragablePanel::OnEndDrag(Engine::Gui::PointerEventData&) {
    if (!_dragable) return;
    const float x = GetTransform()->LocalPosition().x;
    // With a width of 400 the limit is 100: a panel left at local x 80 glides back, one left at
    // 120 flies on to 1200.
    if (std::abs(x) < _quarterWidth) {
        const Engine::Ref<DragablePanel> self = this;
        TweenView::MoveX(GetTransform(), 0, MoveTime, true)
            ->SetOnComplete([self](TweenItem&) {
                if (self) self->_dragable = true;
            })
            .Start();
        if (_canvas) TweenView::AlphaTo(_canvas.Get(), 1, MoveTime)->SetMulti(true).Start();
        EndDragHandler.Raise(this);
        return;
    }
    _dragable = false;
    const Engine::Ref<DragablePanel> self = this;
    // Ten times x keeps its sign, so the panel leaves on the side it was dragged to.
    TweenView::MoveX(GetTransform(), x * 10, MoveTime, true)
        ->SetOnComplete([self](TweenItem&) {
            if (!self) return;
            self->RemoveHandler.Raise(self.Get());
            // Tested again because the handlers have just run and one may have destroyed the
            // panel.
            if (self) Engine::Object::Destroy(self->GetGameObject());
        })
        .Start();
}

void DragablePanel::OnPointerDown(Engine::Gui::PointerEventData&) {
    onDownTime = Engine::Time::Seconds();
    // A press during Hide's fade brings the panel back. OnEndDrag does not set _isHide, so flying
    // off is not by itself enough to get in here.
    if (_isHide && !_dragable && _isClickable) {
        KillTweens();
        if (_canvas) _canvas->SetAlpha(1);
        _dragable = true;
        _isHide = false;
    }
    PointerDownHandler.Raise(this);
}

void DragablePanel::OnPointerUp(Engine::Gui::PointerEventData&) {
    onUpTime = Engine::Time::Seconds();
    PointerUpHandler.Raise(this);
}

void DragablePanel::OnPointerClick(Engine::Gui::PointerEventData& eventData) {
    // A notice dragged away, or back, was not tapped.
    if (eventData.dragging) return;
    // Needs OnPointerUp to have run for this press, or the time of an earlier release would be
    // compared.
    if (onUpTime - onDownTime < ClickTime && _isClickable) ClickHandler.Raise(this);
}

void DragablePanel::Show() {
    _dragable = true;
    if (_canvas) TweenView::FadeIn(_canvas.Get(), _fadeTime)->Start();
}

void DragablePanel::Hide() {
    _dragable = false;
    _isHide = true;
    if (!_canvas) return;
    const Engine::Ref<DragablePanel> self = this;
    TweenView::FadeOut(_canvas.Get(), _fadeTime)
        ->SetOnComplete([self](TweenItem&) {
            if (!self) return;
            self->CompleteHideHandler.Raise(self.Get());
            if (self) Engine::Object::Destroy(self->GetGameObject());
        })
        .Start();
}

// Moves are started on the transform and fades on the canvas group, so both have to be cleared.
void DragablePanel::KillTweens() {
    TweenView::KillAllTweens(GetTransform());
    if (_canvas) TweenView::KillAllTweens(_canvas.Get());
}

void DragablePanel::OnDisable() {
    BaseView::OnDisable();
    KillTweens();
}

void DragablePanel::OnDestroy() {
    BaseView::OnDestroy();
    KillTweens();
}

} // namespace Com::Ombrix::View
