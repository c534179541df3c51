/*
 * Checks how an Engine::Animator walks a graph of states: when transitions are taken, when clip
 * events fire, and what resets or pauses it. ShuffleGraph and TwoStates build the graphs, Make
 * puts one on an object beside an EventLog, and the tests set parameters, step the loop and read
 * the current state's name. Parameters are set before the step that should see them. Since a frame
 * is 0.125 s, each expected frame number follows from the clip length and the exit time.
 */
#include "tests/platform/engine/media/MediaTesting.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace EngineTest {
namespace {

using Engine::AnimatorConditionMode;
using Engine::AnimatorController;
using Engine::AnimatorControllerParameterType;
using Engine::WrapMode;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Transitions = std::vector<Engine::AnimatorStateTransition>;

// A card's shuffle: idle until the trigger, the shuffle clip, then a final "Stop" state.
std::shared_ptr<AnimatorController> ShuffleGraph() {
    auto graph = std::make_shared<AnimatorController>();
    // "layer" starts at 7 rather than 0, so a test can tell a kept value from a default that was
    // put back.
    graph->parameters = {{"ShuffleLeft", AnimatorControllerParameterType::Trigger},
                         {"layer", AnimatorControllerParameterType::Int, 0, 7}};
    // The first state is the one the tests expect to start in. "Shuffle" lists its events out of
    // time order on purpose, and "Stop" has no clip and no way out, so the graph comes to rest
    // there.
    graph->states = {{"Idle", MakeClip("Idle", 1, WrapMode::Loop)},
                     {"Shuffle", MakeClip("Shuffle", 0.5f, WrapMode::Once, {{0.5f, "DisableAnimation"}, {0.25f, "EventMid"}})},
                     {"Stop", nullptr}};
    // The first transition has no exit time and waits for the trigger alone. The second has no
    // condition and leaves at exit time 1, one full length of the clip.
    graph->transitions = {{"Idle", "Shuffle", {{AnimatorConditionMode::If, "ShuffleLeft"}}},
                          {"Shuffle", "Stop", {}, true, 1}};
    return graph;
}

// States "A" and "B", the parameters the cases test, and the given transitions.
std::shared_ptr<AnimatorController> TwoStates(Transitions transitions, Engine::AnimationClipPtr clipOfA = nullptr) {
    auto graph = std::make_shared<AnimatorController>();
    graph->parameters = {{"b", AnimatorControllerParameterType::Bool},
                         {"i", AnimatorControllerParameterType::Int},
                         {"f", AnimatorControllerParameterType::Float},
                         {"t", AnimatorControllerParameterType::Trigger}};
    // "A" comes first and is the starting state. "C" gives the tests a second target, so they can
    // see which of two competing transitions won.
    graph->states = {{"A", std::move(clipOfA)}, {"B", nullptr}, {"C", nullptr}};
    graph->transitions = std::move(transitions);
    return graph;
}

class AnimatorTest : public ::testing::Test {
protected:
    Engine::Animator& Make(std::shared_ptr<AnimatorController> graph) {
        auto* go = Engine::GameObject::Create("Card");
        events = go->AddComponent<EventLog>();
        // An event whose name is not in this set is turned down by the log, which the animator
        // reports as a missing handler.
        events->handlers = {"EventMid", "DisableAnimation", "Beat", "Half"};
        Engine::Animator* animator = go->AddComponent<Engine::Animator>();
        animator->SetController(std::move(graph));
        return *animator;
    }
    static std::string State(const Engine::Animator& a) { return a.GetCurrentAnimatorStateInfo(0).name; }

    Engine::SteppedLoop loop{Frame};
    Engine::Ref<EventLog> events;
};

TEST_F(AnimatorTest, TriggerLeadsToTheStateWhoseClipEventsFireOnTimeThenExitTimeEndsIt) {
    Engine::Animator& animator = Make(ShuffleGraph());
    loop.RunFrames(3);
    EXPECT_EQ(State(animator), "Idle");

    animator.SetTrigger("ShuffleLeft");
    // The step that enters a state adds no time to it: "Shuffle" stands at 0 after frame 4, so its
    // event at 0.25 s comes in frame 6 and the one at 0.5 s in frame 8.
    loop.Step(Frame);  // frame 4
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Shuffle"));
    loop.RunFrames(2);
    EXPECT_THAT(events->received, ElementsAre("EventMid@6"));
    EXPECT_EQ(State(animator), "Shuffle");
    // The last event and the exit time fall due in the same step. The event must still be
    // delivered before the state is left for "Stop".
    loop.RunFrames(2);
    EXPECT_THAT(events->received, ElementsAre("EventMid@6", "DisableAnimation@8"));
    EXPECT_EQ(State(animator), "Stop");

    loop.RunFrames(8);
    EXPECT_EQ(State(animator), "Stop");
    EXPECT_EQ(events->received.size(), 2u);
}

TEST_F(AnimatorTest, ExitTimeAndConditionsDecideWhenTheTransitionIsTaken) {
    struct Case {
        const char* name;
        bool hasExitTime;
        // Counted in lengths of the clip, not in seconds: 2 on a looping clip of 1 s means two
        // passes, or 16 frames.
        float exitTime;
        WrapMode clipOfA;
        int conditionFromFrame;  // 0: the transition has no condition
        int expectedFrame;
    };
    // A's clip lasts one second: eight frames.
    const Case cases[] = {
        {"exit at half, no condition", true, 0.5f, WrapMode::Once, 0, 4},
        {"exit at the end", true, 1, WrapMode::Once, 0, 8},
        {"exit time over a looping clip's passes", true, 2, WrapMode::Loop, 0, 16},
        {"condition already true at the exit time", true, 0.5f, WrapMode::Once, 1, 4},
        {"condition true only after the exit time", true, 0.5f, WrapMode::Once, 6, 6},
        {"no exit time: as soon as the condition holds", false, 1, WrapMode::Once, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SteppedLoop fresh{Frame};
        Engine::AnimatorStateTransition toB{"A", "B", {}, c.hasExitTime, c.exitTime};
        // An exit time and a condition must both be met. With exit time 0.5 and the condition true
        // from frame 6, the exit time passes in frame 4 but the transition stays open and is taken
        // in frame 6; with the condition true from frame 1 it waits until frame 4.
        if (c.conditionFromFrame > 0) toB.conditions = {{AnimatorConditionMode::If, "b"}};
        Engine::Animator& animator = Make(TwoStates({toB}, MakeClip("a", 1, c.clipOfA)));
        int reached = 0;
        // The bound lies above the latest expected frame, 16. If "B" is never entered, reached
        // stays 0 and the comparison fails instead of looping on.
        for (int frame = 1; frame <= 20 && reached == 0; ++frame) {
            if (frame == c.conditionFromFrame) animator.SetBool("b", true);
            fresh.Step(Frame);
            if (State(animator) == "B") reached = frame;
        }
        EXPECT_EQ(reached, c.expectedFrame);
    }
}

TEST_F(AnimatorTest, ConditionModesCompareParametersWithTheThreshold) {
    struct Case {
        AnimatorConditionMode mode;
        const char* parameter;
        float threshold;
        bool b;
        int i;
        float f;
        bool taken;
    };
    using M = AnimatorConditionMode;
    // Each mode has one case that holds and one that does not. Greater and Less are strict: 0.4 is
    // not greater than 0.4, and 2 is not less than 2.
    const Case cases[] = {
        {M::If, "b", 0, true, 0, 0, true},        {M::If, "b", 0, false, 0, 0, false},
        {M::IfNot, "b", 0, false, 0, 0, true},    {M::IfNot, "b", 0, true, 0, 0, false},
        {M::Greater, "f", 0.4f, false, 0, 0.5f, true}, {M::Greater, "f", 0.4f, false, 0, 0.4f, false},
        {M::Less, "i", 2, false, 1, 0, true},     {M::Less, "i", 2, false, 2, 0, false},
        {M::Equals, "i", 1, false, 1, 0, true},   {M::Equals, "i", 1, false, 2, 0, false},
        {M::NotEqual, "i", 1, false, 2, 0, true}, {M::NotEqual, "i", 1, false, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " on " << c.parameter);
        Engine::SteppedLoop fresh{Frame};
        Engine::Animator& animator = Make(TwoStates({{"A", "B", {{c.mode, c.parameter, c.threshold}}}}));
        animator.SetBool("b", c.b);
        animator.SetInteger("i", c.i);
        animator.SetFloat("f", c.f);
        // One step is enough, because a transition without an exit time is tried from the first
        // frame on.
        fresh.Step(Frame);
        EXPECT_EQ(State(animator), c.taken ? "B" : "A");
    }
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndUseUpTheirTrigger) {
    // An empty source name means any state. That transition is listed second but must win,
    // although both wait for the same trigger.
    Engine::Animator& animator = Make(TwoStates({{"A", "B", {{AnimatorConditionMode::If, "t"}}},
                                                 {"", "C", {{AnimatorConditionMode::If, "t"}}}}));
    animator.SetTrigger("t");
    loop.Step(Frame);
    EXPECT_EQ(State(animator), "C");
    loop.RunFrames(4);
    // Not entered again: the trigger was used up, so C's time runs on (an empty state lasts 1 s).
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, RebindAndReEnableStartOverWithParametersKeptAndTriggersCleared) {
    Engine::Animator& animator = Make(ShuffleGraph());
    EXPECT_EQ(animator.GetInteger("layer"), 7);
    animator.SetInteger("layer", 1);
    animator.SetTrigger("ShuffleLeft");
    // Frame 1 takes the trigger and enters "Shuffle"; frame 2 moves on inside it, so the rebind
    // has a running state to undo.
    loop.RunFrames(2);
    ASSERT_EQ(State(animator), "Shuffle");

    animator.SetTrigger("ShuffleLeft");  // pending, then dropped by the rebind
    animator.Rebind();
    loop.RunFrames(2);
    EXPECT_EQ(State(animator), "Idle");
    // Both frames after the rebind count: 2 x 0.125 s of a 1 s clip is 0.25. Had the pending
    // trigger survived, the first of them would have left "Idle".
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_EQ(animator.GetInteger("layer"), 1);

    animator.SetTrigger("ShuffleLeft");
    loop.Step(Frame);
    ASSERT_EQ(State(animator), "Shuffle");
    animator.GetGameObject()->SetActive(false);
    animator.GetGameObject()->SetActive(true);
    // No step is run in between: switching the object off and on is enough to bring the first
    // state back.
    EXPECT_EQ(State(animator), "Idle");
}

TEST_F(AnimatorTest, SpeedZeroPausesTimeEventsAndExitTimes) {
    Engine::Animator& animator = Make(ShuffleGraph());
    animator.SetTrigger("ShuffleLeft");
    loop.Step(Frame);
    // "Shuffle" was entered in frame 1 and stands at time 0, so the ten paused frames, 2 to 11,
    // must leave it there.
    animator.SetSpeed(0);
    loop.RunFrames(10);
    EXPECT_EQ(State(animator), "Shuffle");
    EXPECT_THAT(events->received, IsEmpty());

    animator.SetSpeed(1);
    // Time resumes in frame 12, so 0.25 s is reached in frame 13 and 0.5 s in frame 15, where the
    // exit time also ends the state.
    loop.RunFrames(4);
    EXPECT_THAT(events->received, ElementsAre("EventMid@13", "DisableAnimation@15"));
    EXPECT_EQ(State(animator), "Stop");

    // A negative speed is raised to 0; clips do not run backwards.
    animator.SetSpeed(-1);
    EXPECT_EQ(animator.Speed(), 0);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsEveryPassEvenWithinOneLongFrame) {
    auto beat = MakeClip("beat", 0.5f, WrapMode::Loop, {{0, "Beat"}, {0.25f, "Half"}});
    Engine::Animator& animator = Make(TwoStates({}, beat));
    loop.RunFrames(8);
    // The end of one pass is the start of the next, so the event at 0 comes in frame 1 and then at
    // 0.5 s and 1 s, in frames 4 and 8. It must not fire twice at the seam.
    EXPECT_THAT(events->received,
                ElementsAre("Beat@1", "Half@2", "Beat@4", "Half@6", "Beat@8"));

    events->received.clear();
    loop.Step(1.0);  // two passes in one frame
    // The step runs from 1 s to 2 s. "Beat" at 1 s was already delivered in frame 8, so what
    // remains is 1.25, 1.5, 1.75 and 2 s, in that order.
    EXPECT_THAT(events->received, ElementsAre("Half@9", "Beat@9", "Half@9", "Beat@9"));
    // The normalized time keeps counting over the passes instead of wrapping: 2 s of a 0.5 s clip
    // is 4.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 4);
}

TEST_F(AnimatorTest, AHandlerDestroyingTheObjectEndsTheStep) {
    auto twice = MakeClip("twice", 1, WrapMode::Once, {{0.25f, "EventMid"}, {0.25f, "EventMid"}});
    // Three things fall due at 0.25 s, in frame 2: both events and the transition to "B". The
    // first handler destroys the animator, so the step has to give up before the other two.
    Engine::Animator& animator = Make(TwoStates({{"A", "B", {}, true, 0.25f}}, twice));
    // The plain reference must not be used once the handler has run; the Ref turns false when its
    // object is destroyed, so it can still be asked.
    Engine::Ref<Engine::Animator> ref(&animator);
    int calls = 0;
    events->onEvent = [&calls](EventLog& log) {
        ++calls;
        Engine::Object::DestroyImmediate(log.GetGameObject());
    };
    LogCapture log;
    loop.RunFrames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(log.messages, IsEmpty());  // the second event was not offered to the dead object
}

TEST_F(AnimatorTest, StepsAfterTheLateUpdatesWhateverTheOrderOfCreation) {
    struct Driver : Engine::Behaviour {
        Engine::Ref<Engine::Animator> animator;
        std::vector<std::string> seen;
        void Update() override {
            seen.push_back("Update:" + animator->GetCurrentAnimatorStateInfo(0).name);
            animator->SetBool("b", true);
        }
        void LateUpdate() override { seen.push_back("LateUpdate:" + animator->GetCurrentAnimatorStateInfo(0).name); }
    };
    auto* go = Engine::GameObject::Create("Driven");
    Driver* driver = go->AddComponent<Driver>();  // updates before the animator was even made
    auto* animator = go->AddComponent<Engine::Animator>();
    animator->SetController(TwoStates({{"A", "B", {{AnimatorConditionMode::If, "b"}}}}));
    // Has to be set before the first frame, because Update and LateUpdate use it without a check.
    driver->animator = animator;
    loop.RunFrames(2);
    // The bool set in the first Update is not acted on until that frame's LateUpdate is over, so
    // "B" is first seen in frame 2. A step between the two calls would give "LateUpdate:B" in
    // frame 1.
    EXPECT_THAT(driver->seen, ElementsAre("Update:A", "LateUpdate:A", "Update:B", "LateUpdate:B"));
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndLeftOut) {
    // Must exist before Make, as the bad transitions are reported while the controller is being
    // set.
    LogCapture log;
    // The three faulty transitions stand before the good one, so a faulty one that was kept could
    // be taken first. The good one leaves at 0.25 of 0.5 s, which is frame 1, the same step as the
    // event nobody handles.
    auto graph = TwoStates({{"A", "Nowhere", {}},
                            {"A", "B", {{AnimatorConditionMode::If, "missing"}}},
                            {"A", "B", {{AnimatorConditionMode::Greater, "b", 0}}},  // a bool is not compared
                            {"A", "C", {}, true, 0.25f}},
                           MakeClip("a", 0.5f, WrapMode::Once, {{0.125f, "NoSuchHandler"}}));
    Engine::Animator& animator = Make(graph);
    EXPECT_EQ(log.messages.size(), 3u);
    EXPECT_THAT(log.messages[0], HasSubstr("Nowhere"));

    log.messages.clear();
    animator.SetBool("nope", true);
    // Reading a parameter as the wrong type logs a message and gives 0, which makes the second of
    // the two messages.
    EXPECT_EQ(animator.GetInteger("b"), 0);  // "b" is a bool
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_THAT(log.messages[0], HasSubstr("'nope' does not exist"));

    log.messages.clear();
    loop.RunFrames(2);
    EXPECT_EQ(State(animator), "C");
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_THAT(log.messages[0], HasSubstr("'NoSuchHandler'"));
}

} // namespace
} // namespace EngineTest
