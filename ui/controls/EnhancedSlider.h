#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/gui/BoxCollider2D.h"
#include "platform/gui/controls/Slider.h"

namespace Com::Ombrix::View {

// The slider with an event on every drag step.
class EnhancedSlider : public Engine::Gui::Slider {
public:
    Base::Event<> DragHandler;

    void OnDrag(Engine::Gui::PointerEventData& eventData) override;
};

// Tells when the mouse pointer comes over its object's collider and when it leaves.
class DetectMouseHover : public Engine::Behaviour, public Engine::Gui::IMouseHoverHandler {
public:
    Base::Event<DetectMouseHover*> MouseEnterHandler;
    Base::Event<DetectMouseHover*> MouseExitHandler;

    void OnMouseEnter() override { MouseEnterHandler.Raise(this, this); }
    void OnMouseExit() override { MouseExitHandler.Raise(this, this); }
};

} // namespace Com::Ombrix::View
