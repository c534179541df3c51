#pragma once

#include "platform/base/Event.h"
#include "platform/gui/controls/Selectable.h"

namespace Engine::Gui {

// A control that raises OnClick when it is clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    // The listeners bound to the button, as a scene binds them.
    Base::Event<>& OnClick() { return _onClick; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    Base::Event<> _onClick;
};

} // namespace Engine::Gui
