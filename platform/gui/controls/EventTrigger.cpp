#include "platform/gui/controls/EventTrigger.h"

namespace Engine::Gui {

void EventTrigger::Execute(EventTriggerType type, PointerEventData& eventData) {
    // A callback may bind others: they run from the next event on.
    const std::size_t count = _triggers.size();
    for (std::size_t i = 0; i < count && i < _triggers.size(); ++i) {
        if (_triggers[i].eventID != type || !_triggers[i].callback) continue;
        const auto callback = _triggers[i].callback;
        callback(eventData);
    }
}

} // namespace Engine::Gui
