/*
 * Routes ten kinds of pointer event into one private dispatcher. Each handler passes on its own
 * event kind with the event data, and the dispatcher walks the bound entries front to back,
 * calling those of the same kind. Callers bind by editing the entry list directly, so an entry
 * takes part as soon as it is in the list, except that one appended during an event waits for the
 * next.
 */
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/gui/EventHandlers.h"

#include <functional>
#include <vector>

namespace Engine::Gui {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Scroll
};

// Takes every pointer event its object receives and calls the callbacks bound to that kind of
// event, in the order they were bound. Derived components override a handler and call the base
// to keep the bound callbacks.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
public:
    struct Entry {
        EventTriggerType eventID;
        // May be empty; the dispatcher skips such an entry. It calls a copy, so a callback that
        // changes the list does not destroy the function it is running in.
        std::function<void(PointerEventData&)> callback;
    };

    // The list may shrink during an event: the dispatcher checks its size again before each entry.
    std::vector<Entry>& Triggers() { return _triggers; }

    void OnPointerEnter(PointerEventData& eventData) override { Execute(EventTriggerType::PointerEnter, eventData); }
    void OnPointerExit(PointerEventData& eventData) override { Execute(EventTriggerType::PointerExit, eventData); }
    void OnPointerDown(PointerEventData& eventData) override { Execute(EventTriggerType::PointerDown, eventData); }
    void OnPointerUp(PointerEventData& eventData) override { Execute(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(PointerEventData& eventData) override { Execute(EventTriggerType::PointerClick, eventData); }
    void OnInitializePotentialDrag(PointerEventData& eventData) override {
        Execute(EventTriggerType::InitializePotentialDrag, eventData);
    }
    void OnBeginDrag(PointerEventData& eventData) override { Execute(EventTriggerType::BeginDrag, eventData); }
    void OnDrag(PointerEventData& eventData) override { Execute(EventTriggerType::Drag, eventData); }
    void OnEndDrag(PointerEventData& eventData) override { Execute(EventTriggerType::EndDrag, eventData); }
    void OnScroll(PointerEventData& eventData) override { Execute(EventTriggerType::Scroll, eventData); }

private:
    // The event data goes by reference to each callback in turn, so later ones see what earlier
    // ones changed.
    void Execute(EventTriggerType type, PointerEventData& eventData);

    std::vector<Entry> _triggers;
};

} // namespace Engine::Gui
