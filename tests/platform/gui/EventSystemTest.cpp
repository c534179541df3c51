/*
 * Drives the GUI event system through whole frames and checks which objects get which pointer
 * events, and in what order. A test builds image boxes on the fixture's canvas, attaches
 * recorders, feeds touches or wheel input and steps the loop; the recorders append lines such as
 * "Button down" to one shared log, which is then compared with the expected sequence. The raycast
 * tests skip input and frames and ask directly what lies at a point. Small handler classes that
 * destroy objects, throw or switch off the dispatcher cover the cases where a handler disturbs the
 * delivery it is part of.
 */
#include "tests/platform/gui/GuiScene.h"
#include "tests/platform/gui/Recorder.h"

#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/gui/Camera.h"
#include "platform/gui/CanvasGroup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>


namespace Testing {
namespace {

using Engine::GameObject;
using Engine::TouchPhase;
using Engine::Vector2;
using Engine::Gui::CanvasGroup;
using Engine::Gui::EventSystem;
using Engine::Gui::Image;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EventSystemTest : public GuiScene {
protected:
    // T needs a `log` pointer. Recorders write into the fixture's own vector, so events of
    // different objects land in one sequence and their relative order can be checked. The recorder
    // is returned for tests that read the last event data it saw.
    template <class T = PressRecorder> T* Record(GameObject* object) {
        auto* recorder = object->AddComponent<T>();
        recorder->log = &log;
        return recorder;
    }
    // One frame with the first finger at `position`.
    void Finger(Vector2 position, TouchPhase phase) {
        // The id is 0 on each call, so successive calls continue the same finger's gesture. The
        // touch is only fed here; the step that follows delivers it, so the log can be checked as
        // soon as Finger returns.
        Engine::Input::FeedTouch({0, position, {}, phase});
        loop.Step(1.0 / 60);
    }
    static std::string HitName(Vector2 point) {
        // Needs no frame: the raycast sees the scene as it stands. A miss comes back as a hit
        // without an object.
        const auto hit = EventSystem::Raycast(point);
        return hit.gameObject ? hit.gameObject->Name() : "nothing";
    }

    std::vector<std::string> log;
};

// The setups are plain function pointers, so the lambdas in the table cannot capture and get the
// objects they change as arguments.
struct RaycastCase {
    const char* name;
    void (*setup)(GameObject* front, GameObject* root);  // Front overlaps Back, both under Root
    const char* hit;
};

TEST_F(EventSystemTest, TheRaycastFindsTheTopmostTargetThatTakesHits) {
    const RaycastCase cases[] = {
        {"later sibling on top", [](GameObject*, GameObject*) {}, "Front"},
        {"not a raycast target",
         [](GameObject* front, GameObject*) { front->GetComponent<Image>()->SetRaycastTarget(false); }, "Back"},
        {"image disabled", [](GameObject* front, GameObject*) { front->GetComponent<Image>()->SetEnabled(false); }, "Back"},
        {"object inactive", [](GameObject* front, GameObject*) { front->SetActive(false); }, "Back"},
        {"group lets raycasts through",
         [](GameObject* front, GameObject*) { front->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, "Back"},
        {"invisible group still blocks", [](GameObject* front, GameObject*) { front->AddComponent<CanvasGroup>()->SetAlpha(0); },
         "Front"},
        {"non-interactable group still blocks",
         [](GameObject* front, GameObject*) { front->AddComponent<CanvasGroup>()->SetInteractable(false); }, "Front"},
        {"parent group lets everything through",
         [](GameObject*, GameObject* root) { root->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, "nothing"},
        {"a group ignoring its parents blocks again",
         [](GameObject* front, GameObject* root) {
             // The root's group alone would make both images transparent to the raycast. The group
             // on Front cuts itself off from that one and blocks by its own setting, so Front is
             // hit while Back stays out of reach.
             root->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
             front->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         "Front"},
        {"a child is drawn over its parent",
         [](GameObject* front, GameObject*) { GuiScene::ImageBox("FrontChild", front->GetTransform(), {0, 0}, {50, 50}); },
         "FrontChild"},
        {"a disabled nested canvas hides its subtree",
         [](GameObject* front, GameObject*) { front->AddComponent<Engine::Gui::Canvas>()->SetEnabled(false); }, "Back"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Root has no image, so it is never a hit itself; that is why the case with the parent
        // group expects "nothing" and not "Root".
        auto* root = Box("Root", canvasObject->GetTransform(), {0, 0}, {800, 600});
        ImageBox("Back", root->GetTransform(), {100, 100}, {200, 200});
        auto* front = ImageBox("Front", root->GetTransform(), {150, 150}, {200, 200});
        c.setup(front, root);
        // The point lies in Back (100 to 300 on both axes), in Front (150 to 350) and in the child
        // one case adds (150 to 200), so the answer depends on order and settings alone.
        EXPECT_EQ(HitName({160, 160}), c.hit);
        // Takes the boxes and the groups added by the setup with it. Left in place, they would lie
        // under the next case's boxes and answer where "nothing" or "Back" is expected.
        Engine::Object::DestroyImmediate(root);
    }
}

TEST_F(EventSystemTest, CanvasesAreHitInSortingOrderThenHierarchyOrder) {
    ImageBox("Low", canvasObject->GetTransform(), {0, 0}, {100, 100});
    auto* second = Engine::GameObject::Create<Engine::Gui::RectTransform>("Second");
    // No sorting order is set yet, so the two canvases tie and the one later in the hierarchy
    // wins. An order of -1 then puts it below the first.
    auto* secondCanvas = second->AddComponent<Engine::Gui::Canvas>();
    ImageBox("High", second->GetTransform(), {0, 0}, {100, 100});  // the same screen pixels
    EXPECT_EQ(HitName({50, 50}), "High");
    secondCanvas->SetSortingOrder(-1);
    EXPECT_EQ(HitName({50, 50}), "Low");
    const auto all = EventSystem::RaycastAll({50, 50});
    ASSERT_EQ(all.size(), 2u);
    // RaycastAll lists hits from the topmost down, so the canvas sent below comes second.
    EXPECT_EQ(all[1].gameObject->Name(), "High");
}

TEST_F(EventSystemTest, ATapEntersPressesReleasesClicksAndExits) {
    auto* button = ImageBox("Button", canvasObject->GetTransform(), {100, 100}, {100, 50});
    auto* recorder = Record(button);
    Finger({120, 110}, TouchPhase::Began);
    EXPECT_THAT(log, ElementsAre("Button enter", "Button down"));
    // The press frame gives enter before down. The release frame gives up, click and then exit,
    // because a lifted finger is no longer over anything.
    Finger({120, 110}, TouchPhase::Ended);
    EXPECT_THAT(log, ElementsAre("Button enter", "Button down", "Button up", "Button click", "Button exit"));
    EXPECT_EQ(recorder->last.pressPosition, Vector2(120, 110));
    // An overlay canvas has no camera; the camera canvas test at the end expects the opposite.
    EXPECT_EQ(recorder->last.pressEventCamera.Get(), nullptr);
}

TEST_F(EventSystemTest, EveryHandlerOnTheObjectReceivesAndAChildWithoutHandlersPassesToItsParent) {
    auto* button = ImageBox("Button", canvasObject->GetTransform(), {100, 100}, {100, 50});
    Record(button);
    Record(button);
    // Covers 110 to 130 on both axes, so it is the topmost hit at (115, 115). Having no handlers,
    // it leaves the events to Button above it.
    ImageBox("Label", button->GetTransform(), {10, 10}, {20, 20});
    Finger({115, 115}, TouchPhase::Began);
    Finger({115, 115}, TouchPhase::Ended);
    // Counted instead of listed: what matters is that both recorders on the object get each event,
    // not how their lines interleave.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Button click"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Button down"), 2);
}

TEST_F(EventSystemTest, AReleaseOffThePressedObjectGoesToItWithoutAClick) {
    auto* button = ImageBox("Button", canvasObject->GetTransform(), {100, 100}, {100, 50});
    auto* other = ImageBox("Other", canvasObject->GetTransform(), {300, 100}, {100, 50});
    Record(button);
    Record(other);
    Finger({120, 110}, TouchPhase::Began);
    // The press stays with Button while the hover moves on. Button therefore gets the up although
    // the finger is over Other, and neither gets a click, since press and release hit different
    // objects.
    Finger({320, 110}, TouchPhase::Moved);
    Finger({320, 110}, TouchPhase::Ended);
    EXPECT_THAT(log, ElementsAre("Button enter", "Button down", "Button exit", "Other enter", "Button up", "Other exit"));
}

TEST_F(EventSystemTest, ADragBeginsPastTheThresholdAndEndsAtTheRelease) {
    auto* panel = ImageBox("Panel", canvasObject->GetTransform(), {100, 100}, {300, 300});
    auto* recorder = Record<DragRecorder>(panel);
    Finger({150, 150}, TouchPhase::Began);
    Finger({155, 150}, TouchPhase::Moved);  // inside the 10-pixel threshold
    EXPECT_THAT(log, ElementsAre("Panel enter", "Panel down", "Panel init-drag"));
    // 20 pixels from the press, past the threshold of 10, so begin-drag and the first drag come in
    // this same frame. The delta counts from the previous frame, not from the press: 170 - 155 =
    // 15.
    Finger({170, 150}, TouchPhase::Moved);
    EXPECT_EQ(recorder->last.delta, Vector2(15, 0));
    EXPECT_TRUE(recorder->last.dragging);
    Finger({190, 160}, TouchPhase::Moved);
    Finger({190, 160}, TouchPhase::Ended);
    // The click survives the drag because Panel is both the object pressed and the object dragged.
    // The end of the drag comes after up and click, and the exit last.
    EXPECT_THAT(log, ElementsAre("Panel enter", "Panel down", "Panel init-drag", "Panel begin-drag", "Panel drag", "Panel drag",
                                 "Panel up", "Panel click", "Panel end-drag", "Panel exit"));
    EXPECT_EQ(recorder->last.pressPosition, Vector2(150, 150));
}

// Drags from the first pixel, as a slider's handle does.
class EagerDragger : public DragRecorder {
public:
    // Changes the event data in place, and the dispatcher goes by the flag when the finger next
    // moves. The override replaces the recording one, so no "init-drag" line appears in the log.
    void OnInitializePotentialDrag(Engine::Gui::PointerEventData& data) override { data.useDragThreshold = false; }
};

TEST_F(EventSystemTest, APotentialDragHandlerMayWaiveTheThreshold) {
    auto* handle = ImageBox("Handle", canvasObject->GetTransform(), {100, 100}, {50, 50});
    Record<EagerDragger>(handle);
    Finger({120, 120}, TouchPhase::Began);
    // A single pixel, far below the threshold, is enough to begin the drag here.
    Finger({121, 120}, TouchPhase::Moved);
    EXPECT_THAT(log, ElementsAre("Handle enter", "Handle down", "Handle begin-drag", "Handle drag"));
}

TEST_F(EventSystemTest, DraggingAContainerCancelsTheClickOfTheChildPressed) {
    auto* list = ImageBox("List", canvasObject->GetTransform(), {100, 100}, {300, 300});
    Record<DragRecorder>(list);
    auto* row = ImageBox("Row", list->GetTransform(), {0, 0}, {300, 50});
    Record(row);
    Finger({150, 120}, TouchPhase::Began);
    // 40 pixels up: past the threshold, and off Row (y 100 to 150) but still on List. Row exits
    // while List, entered as its parent, stays entered.
    Finger({150, 160}, TouchPhase::Moved);
    Finger({150, 160}, TouchPhase::Ended);
    // When the drag begins on List, the pressed Row is another object, so it gets its up at once
    // and loses its click. The later release then brings only the end of the drag and the exit.
    EXPECT_THAT(log, ElementsAre("Row enter", "List enter", "Row down", "List init-drag", "Row exit", "List begin-drag", "Row up",
                                 "List drag", "List end-drag", "List exit"));
}

TEST_F(EventSystemTest, AFingerSlidingAcrossCardsEntersAndExitsEachInTheFrameOfTheCrossing) {
    auto* hand = Box("Hand", canvasObject->GetTransform(), {0, 0}, {800, 200});
    for (int i = 0; i < 3; ++i)
        Record(ImageBox("Card" + std::to_string(i), hand->GetTransform(), {100.0f + 100 * i, 0}, {100, 150}));
    Finger({150, 50}, TouchPhase::Began);
    EXPECT_THAT(log, ElementsAre("Card0 enter", "Card0 down"));
    log.clear();
    // The cards are 100 wide and start at x 100, 200 and 300, so each move lands in the middle of
    // the next one. Card1 is entered but gets no down: the press still belongs to Card0.
    Finger({250, 50}, TouchPhase::Moved);
    EXPECT_THAT(log, ElementsAre("Card0 exit", "Card1 enter"));
    log.clear();
    Finger({350, 60}, TouchPhase::Moved);
    EXPECT_THAT(log, ElementsAre("Card1 exit", "Card2 enter"));
    log.clear();
    Finger({350, 60}, TouchPhase::Ended);
    // The release goes to the card pressed; the card under the finger is left only after it.
    EXPECT_THAT(log, ElementsAre("Card0 up", "Card2 exit"));
}

TEST_F(EventSystemTest, ADisabledDispatcherDeliversNothing) {
    auto* button = ImageBox("Button", canvasObject->GetTransform(), {100, 100}, {100, 50});
    Record(button);
    // Kept from before the disabling, so that switching it on again does not depend on what
    // Current returns meanwhile.
    auto* dispatcher = EventSystem::Current();
    ASSERT_NE(dispatcher, nullptr);
    dispatcher->SetEnabled(false);
    Finger({120, 110}, TouchPhase::Began);
    Finger({120, 110}, TouchPhase::Ended);
    EXPECT_THAT(log, IsEmpty());
    dispatcher->SetEnabled(true);
    Finger({120, 110}, TouchPhase::Began);
    Finger({120, 110}, TouchPhase::Ended);
    // One click, from the second tap: the touches fed while the dispatcher was off are dropped,
    // not delivered later.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Button click"), 1);
}

TEST_F(EventSystemTest, DisablingTheDispatcherMidPressExitsWhatTheFingerIsOver) {
    auto* button = ImageBox("Button", canvasObject->GetTransform(), {100, 100}, {100, 50});
    Record(button);
    Finger({120, 110}, TouchPhase::Began);
    // No frame follows, so the exit must be delivered within SetEnabled itself. The press ends
    // without an up or a click.
    EventSystem::Current()->SetEnabled(false);
    EXPECT_THAT(log, ElementsAre("Button enter", "Button down", "Button exit"));
}

// Destroys its object's other handler, or its own object, when pressed.
class Destroyer : public Engine::Behaviour, public Engine::Gui::IPointerDownHandler {
public:
    // Must be set before the press. After a press it points at a destroyed object, so the test
    // gives it a new target before pressing again.
    Engine::Object* victim = nullptr;
    void OnPointerDown(Engine::Gui::PointerEventData&) override { Engine::Object::DestroyImmediate(victim); }
};

// Disables the dispatcher when pressed.
class Disabler : public Engine::Behaviour, public Engine::Gui::IPointerDownHandler {
public:
    void OnPointerDown(Engine::Gui::PointerEventData&) override { EventSystem::Current()->SetEnabled(false); }
};

TEST_F(EventSystemTest, HandlersMayDestroyWhatTheEventIsDeliveredTo) {
    auto* button = ImageBox("Button", canvasObject->GetTransform(), {100, 100}, {100, 50});
    // Added before the recorder, so its down handler runs first and the recorder is gone when its
    // turn would come. The enter was delivered before the down and is already logged.
    auto* destroyer = button->AddComponent<Destroyer>();
    destroyer->victim = Record(button);
    Finger({120, 110}, TouchPhase::Began);
    EXPECT_THAT(log, ElementsAre("Button enter"));  // the recorder's own down never came

    destroyer->victim = button;
    Finger({120, 110}, TouchPhase::Ended);
    // This press destroys the button, and with it the Destroyer whose handler is still running.
    // The release after it finds neither the pressed object nor anything under the finger.
    Finger({120, 110}, TouchPhase::Began);
    Finger({120, 110}, TouchPhase::Ended);
    EXPECT_EQ(HitName({120, 110}), "nothing");
}

// Throws either a standard exception or a plain int. The int does not derive from std::exception,
// so only a catch-all handler catches it.
struct Thrower : Engine::Behaviour, Engine::Gui::IPointerDownHandler {
    void OnPointerDown(Engine::Gui::PointerEventData&) override {
        if (standard) throw std::runtime_error("handler failed");
        throw 42;
    }
    bool standard = true;
};

// A handler's failure, of whatever kind, is logged as any hook's is, and the other handlers still run.
TEST_F(EventSystemTest, AHandlerThatThrowsStopsOnlyItself) {
    auto* button = ImageBox("Button", canvasObject->GetTransform(), {100, 100}, {100, 50});
    // Added before the recorder, so the "Button down" in the log shows that delivery went on past
    // the throw.
    auto* thrower = button->AddComponent<Thrower>();
    Record(button);
    std::vector<Engine::LogType> logged;
    // The callback refers to the local vector, so it has to be removed by its token before the
    // test returns.
    const auto token = Engine::Application::LogMessageReceived.Add(
        [&logged](Base::Event<Engine::LogMessageArgs>::Sender, const Engine::LogMessageArgs& e) { logged.push_back(e.type); });
    for (const bool standard : {true, false}) {
        SCOPED_TRACE(standard);
        thrower->standard = standard;
        log.clear();
        logged.clear();
        Finger({120, 110}, TouchPhase::Began);
        Finger({120, 110}, TouchPhase::Ended);
        EXPECT_THAT(log, ElementsAre("Button enter", "Button down", "Button up", "Button click", "Button exit"));
        // One entry a round: Thrower handles only the down, so a whole tap makes it throw once.
        EXPECT_THAT(logged, ElementsAre(Engine::LogType::Exception));
    }
    Engine::Application::LogMessageReceived.Remove(token);
}

TEST_F(EventSystemTest, AHandlerDisablingTheDispatcherEndsTheGestureAfterItReturns) {
    auto* button = ImageBox("Button", canvasObject->GetTransform(), {100, 100}, {100, 50});
    Record(button);
    // Added after the recorder, so the down is logged before the dispatcher goes off. The exit
    // follows in the same frame.
    button->AddComponent<Disabler>();
    Finger({120, 110}, TouchPhase::Began);
    EXPECT_THAT(log, ElementsAre("Button enter", "Button down", "Button exit"));
    Finger({120, 110}, TouchPhase::Ended);
    // Still the three lines from before: the release brings neither an up nor a click.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(EventSystemTest, TheWheelScrollsTheObjectUnderIt) {
    auto* list = ImageBox("List", canvasObject->GetTransform(), {100, 100}, {300, 300});
    auto* recorder = Record<DragRecorder>(list);
    ImageBox("Row", list->GetTransform(), {0, 0}, {300, 50});
    // The wheel brings its own position, so no finger is needed and no enter is logged. Row is the
    // topmost hit at that point but has no handlers, so the scroll goes up to List.
    EventSystem::FeedScroll({150, 120}, {0, -3});
    loop.Step(1.0 / 60);
    EXPECT_THAT(log, ElementsAre("List scroll"));
    EXPECT_EQ(recorder->last.scrollDelta, Vector2(0, -3));
}

TEST_F(EventSystemTest, ACameraCanvasIsHitThroughItsCamera) {
    auto* cameraObject = Engine::GameObject::Create("UICamera");
    // Off the origin, so world coordinates and screen pixels differ. The button must still be hit
    // at the pixels it has on the overlay canvas, and (90, 110), left of its edge at 100, must
    // miss.
    cameraObject->GetTransform()->SetPosition({50, 20, -10});
    auto* camera = cameraObject->AddComponent<Engine::Gui::Camera>();
    canvas->SetRenderMode(Engine::Gui::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    auto* button = ImageBox("Button", canvasObject->GetTransform(), {100, 100}, {100, 50});
    auto* recorder = Record(button);
    Finger({120, 110}, TouchPhase::Began);
    EXPECT_THAT(log, ElementsAre("Button enter", "Button down"));
    EXPECT_EQ(recorder->last.pressEventCamera.Get(), camera);
    EXPECT_EQ(HitName({90, 110}), "nothing");
}

} // namespace
} // namespace Testing
