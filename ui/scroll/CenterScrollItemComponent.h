#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/controls/ScrollRect.h"

namespace Com::Ombrix::Dornvale::View::Component {

// Scrolls a vertical list so that a given row lands where the content's pivot was, as a list that
// shows the player's own row does once it is built. The horizontal position is left alone.
class CenterScrollItemComponent : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Gui::ScrollRect> scrollRect;
    Engine::Ref<Engine::Gui::RectTransform> contentPanel;

    // Nothing for no object or one without a rectangle.
    void CenterItem(Engine::GameObject* obj);
    void SnapTo(Engine::Gui::RectTransform* target);
};

} // namespace Com::Ombrix::Dornvale::View::Component
