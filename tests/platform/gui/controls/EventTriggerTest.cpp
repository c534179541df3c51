/*
 * Checks that callbacks bound to a trigger run for their own event type, and that a subclass can
 * add its own reaction to one of them. A tap and a swipe on one box write to a shared log, whose
 * order is then compared.
 */
#include "platform/gui/controls/EventTrigger.h"
#include "tests/platform/gui/controls/ControlsScene.h"

#include <string>
#include <vector>

namespace {

using Engine::Gui::EventTrigger;
using Engine::Gui::EventTriggerType;
using Engine::Gui::PointerEventData;

// A component built on the trigger, keeping its bound callbacks by calling the base.
class EndDragWatcher : public EventTrigger {
public:
    std::vector<std::string>* log = nullptr;
    void OnEndDrag(PointerEventData& eventData) override {
        // The base runs the bound callbacks; without this call "end-drag" would be missing from
        // the log.
        EventTrigger::OnEndDrag(eventData);
        log->push_back("own end-drag");
    }
};

using EventTriggerTest = Testing::ControlsScene;

TEST_F(EventTriggerTest, BoundCallbacksRunForTheirEventsOnly) {
    auto* trigger = ImageBox("Grid", CanvasRect(), {100, 100}, {200, 200})->AddComponent<EndDragWatcher>();
    std::vector<std::string> log;
    trigger->log = &log;
    const auto bind = [&](EventTriggerType type, std::string name) {
        trigger->Triggers().push_back({type, [&log, name](PointerEventData&) { log.push_back(name); }});
    };
    bind(EventTriggerType::PointerClick, "click");
    bind(EventTriggerType::BeginDrag, "begin-drag");
    bind(EventTriggerType::EndDrag, "end-drag");
    // No scroll is fed, so this name must not appear.
    bind(EventTriggerType::Scroll, "scroll");

    Tap({200, 200});
    // The swipe ends at (200, 260), still inside the box, so its release counts as a click too.
    Swipe({200, 200}, {200, 260}, 3);
    // A release clicks before it ends the drag.
    EXPECT_EQ(log, (std::vector<std::string>{"click", "begin-drag", "click", "end-drag", "own end-drag"}));
}

} // namespace
