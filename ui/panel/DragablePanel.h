#pragma once

#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gui/EventHandlers.h"

namespace Engine::Gui {
class CanvasGroup;
}

namespace Com::Ombrix::View {

// A card the player can drag sideways and throw away, tap, or let fade out: the base of the in-app
// notices. Released under a quarter of its width from rest it snaps back, else it flies off.
class DragablePanel : public BaseView,
                      public Engine::Gui::IBeginDragHandler,
                      public Engine::Gui::IEndDragHandler,
                      public Engine::Gui::IDragHandler,
                      public Engine::Gui::IPointerClickHandler,
                      public Engine::Gui::IPointerDownHandler,
                      public Engine::Gui::IPointerUpHandler {
public:
    static constexpr float _fadeTime = 1.0f;
    static constexpr float MoveTime = 0.5f;
    // A press and release closer than this is a click.
    static constexpr float ClickTime = 0.5f;

    void Show();
    void Hide();
    bool IsClickable() const { return _isClickable; }
    void SetIsClickable(bool clickable) { _isClickable = clickable; }
    bool IsDragable() const { return _dragable; }
    void SetIsDragable(bool dragable) { _dragable = dragable; }
    bool IsHide() const { return _isHide; }

    Base::Event<> RemoveHandler;
    Base::Event<> BeginDragHandler;
    Base::Event<> EndDragHandler;
    Base::Event<> PointerDownHandler;
    Base::Event<> PointerUpHandler;
    Base::Event<> CompleteHideHandler;
    Base::Event<> ClickHandler;

    void OnBeginDrag(Engine::Gui::PointerEventData& eventData) override;
    void OnEndDrag(Engine::Gui::PointerEventData& eventData) override;
    void OnDrag(Engine::Gui::PointerEventData& eventData) override;
    void OnPointerClick(Engine::Gui::PointerEventData& eventData) override;
    void OnPointerDown(Engine::Gui::PointerEventData& eventData) override;
    void OnPointerUp(Engine::Gui::PointerEventData& eventData) override;

protected:
    void OnInit() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void KillTweens();

    Engine::Vector2 _startDragPosition;
    Engine::Vector2 _startPosition;
    float _haftWidth = 0;
    float _quarterWidth = 0;
    bool _isClickable = true;
    bool _dragable = true;
    bool _isHide = false;
    float onDownTime = 0;
    float onUpTime = 0;
    Engine::Ref<Engine::Gui::CanvasGroup> _canvas;
};

} // namespace Com::Ombrix::View
