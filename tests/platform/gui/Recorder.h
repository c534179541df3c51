/*
 * Turns the pointer events an object receives into text lines that a test can compare with an
 * expected sequence. Each handler only passes a word for its event to one shared helper, which
 * writes the line and copies the event data. The log belongs to the test, so several recorders can
 * point at the same vector, and their lines then stand in the order of delivery.
 */
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/gui/EventHandlers.h"

#include <string>
#include <vector>

namespace Testing {

// Writes "<object> <event>" for each pointer event its object receives into a shared log, and keeps
// the event data of the last one.
class PressRecorder : public Engine::Behaviour,
                      public Engine::Gui::IPointerDownHandler,
                      public Engine::Gui::IPointerUpHandler,
                      public Engine::Gui::IPointerClickHandler,
                      public Engine::Gui::IPointerEnterHandler,
                      public Engine::Gui::IPointerExitHandler {
public:
    // Borrowed from the test, so the vector has to outlive the last event delivered here.
    std::vector<std::string>* log = nullptr;
    Engine::Gui::PointerEventData last;

    void OnPointerDown(Engine::Gui::PointerEventData& data) override { Log("down", data); }
    void OnPointerUp(Engine::Gui::PointerEventData& data) override { Log("up", data); }
    void OnPointerClick(Engine::Gui::PointerEventData& data) override { Log("click", data); }
    void OnPointerEnter(Engine::Gui::PointerEventData& data) override { Log("enter", data); }
    void OnPointerExit(Engine::Gui::PointerEventData& data) override { Log("exit", data); }

protected:
    void Log(const char* event, const Engine::Gui::PointerEventData& data) {
        // Without a log the event data is still kept, so a test can look at the last event alone.
        if (log) log->push_back(GetGameObject()->Name() + " " + event);
        last = data;
    }
};

// The same, also taking drags and the scroll wheel.
class DragRecorder : public PressRecorder,
                     public Engine::Gui::IInitializePotentialDragHandler,
                     public Engine::Gui::IBeginDragHandler,
                     public Engine::Gui::IDragHandler,
                     public Engine::Gui::IEndDragHandler,
                     public Engine::Gui::IScrollHandler {
public:
    void OnInitializePotentialDrag(Engine::Gui::PointerEventData& data) override { Log("init-drag", data); }
    void OnBeginDrag(Engine::Gui::PointerEventData& data) override { Log("begin-drag", data); }
    void OnDrag(Engine::Gui::PointerEventData& data) override { Log("drag", data); }
    void OnEndDrag(Engine::Gui::PointerEventData& data) override { Log("end-drag", data); }
    void OnScroll(Engine::Gui::PointerEventData& data) override { Log("scroll", data); }
};

} // namespace Testing
