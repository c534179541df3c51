/*
 * Pins down the order in which the engine calls a behaviour's hooks, from Awake to OnDestroy, and
 * how frames, fixed steps, activation, destruction and exceptions shape it. Recorders write their
 * hooks into one shared journal; a test changes objects or steps the loop, then takes the journal
 * and compares it. Taking empties it, so a comparison covers only what happened since the last
 * one. Step lengths are in seconds and matter: a FixedUpdate shows up only when the summed game
 * time reaches another multiple of 0.02.
 */
#include "tests/platform/engine/Recorder.h"

#include "platform/engine/Application.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Object;
using Engine::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifeCycleTest : public ::testing::Test, protected EngineFixture {};

TEST_F(LifeCycleTest, AwakeAndEnableAtOnceStartBeforeTheFirstUpdate) {
    GameObject::Create("A")->AddComponent<Recorder>();
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Awake", "A.OnEnable"));

    // 0.02 s is exactly one fixed step. The 0.01 s after it brings game time to 0.03, short of the
    // second step at 0.04, so that frame has no FixedUpdate.
    loop.Step(0.02);
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
    loop.Step(0.01);
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Update", "A.LateUpdate"));
}

TEST_F(LifeCycleTest, FixedStepsCatchUpWithGameTime) {
    GameObject::Create("A")->AddComponent<Recorder>();
    int fixed = 0;
    // Keeps a running total, because each call empties the journal: 0, then 4 from 0.09 / 0.02 =
    // 4.5 rounded down, then 5.
    auto count = [&] {
        for (const auto& entry : TakeJournal()) fixed += entry == "A.FixedUpdate";
        return fixed;
    };
    loop.Step(0.015);  // 0.015 s: none due
    EXPECT_EQ(count(), 0);
    loop.Step(0.075);  // 0.09 s: four due at once
    EXPECT_EQ(count(), 4);
    loop.Step(0.01);  // 0.10 s: the fifth
    EXPECT_EQ(count(), 5);

    Engine::Time::SetTimeScale(0);
    loop.Step(1);  // game time stands still
    EXPECT_EQ(count(), 5);
}

TEST_F(LifeCycleTest, AStallRunsNoMoreFixedStepsThanTheCapAndTheNextFrameIsNormal) {
    GameObject::Create("A")->AddComponent<Recorder>();
    auto takeSteps = [&] {
        const auto journal = TakeJournal();
        return static_cast<std::size_t>(std::count(journal.begin(), journal.end(), "A.FixedUpdate"));
    };
    // The cap limits how much time one frame may make up in fixed steps: a third of a second holds
    // 16 whole steps of 0.02, or 0.32 s. The other 9.68 s of the stall are counted as dropped and
    // not owed, which is why the next 0.02 s frame runs one step and no backlog.
    Engine::Time::SetMaximumDeltaTime(1.0f / 3);
    loop.Step(0.02);
    EXPECT_EQ(takeSteps(), 1u);

    loop.Step(10);  // a suspended device: 500 steps due
    EXPECT_EQ(takeSteps(), 16u);
    EXPECT_NEAR(Engine::Time::DroppedFixedSeconds(), 10 - 16 * 0.02, 1e-6);
    EXPECT_NEAR(Engine::Time::SecondsAsDouble(), 10.02, 1e-6);  // game time is not held back

    loop.Step(0.02);
    EXPECT_EQ(takeSteps(), 1u);

    Engine::Time::SetMaximumDeltaTime(0);  // no cap: every step runs
    loop.Step(1);
    EXPECT_EQ(takeSteps(), 50u);
}

TEST_F(LifeCycleTest, ComponentAddedInAFrameStartsOnTheNext) {
    auto* a = GameObject::Create("A")->AddComponent<Recorder>();
    // The frame check keeps A from making another B on the second frame. B wakes inside A.Update
    // but gets no LateUpdate in that frame, as it has not started yet.
    a->onUpdate = [](Recorder& self) {
        if (Engine::Time::FrameCount() == 1) GameObject::Create("B")->AddComponent<Recorder>();
    };
    loop.Step(0.01);
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "B.Awake", "B.OnEnable",
                                           "A.LateUpdate"));
    loop.Step(0.01);
    EXPECT_THAT(TakeJournal(), ElementsAre("B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                                           "A.LateUpdate", "B.LateUpdate"));
}

TEST_F(LifeCycleTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent->GetTransform());
    // The child is inactive only through its parent, and that is enough to hold back Awake as well
    // as OnEnable.
    child->AddComponent<Recorder>();
    loop.Step(0.01);
    EXPECT_THAT(TakeJournal(), IsEmpty());

    parent->SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("C.Awake", "C.OnEnable"));
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("C.OnDisable", "C.OnEnable"));  // Awake once only
}

TEST_F(LifeCycleTest, EnabledFlagDrivesEnableAndDisable) {
    auto* a = GameObject::Create("A")->AddComponent<Recorder>();
    a->SetEnabled(false);
    loop.Step(0.01);
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable"));  // no Start while disabled

    // Start was still owed, so it comes on the first enabled frame. A FixedUpdate is due because
    // the frame spent disabled counted towards game time: 0.01 + 0.01 = 0.02.
    a->SetEnabled(true);
    loop.Step(0.01);
    EXPECT_THAT(TakeJournal(), ElementsAre("A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(LifeCycleTest, DestroyWaitsForTheEndOfTheFrame) {
    GameObject* victim = GameObject::Create("V");
    Ref<Recorder> recorder = victim->AddComponent<Recorder>();
    Ref<GameObject> victimRef = victim;
    auto* killer = GameObject::Create("K")->AddComponent<Recorder>();
    loop.Step(0.01);
    TakeJournal();

    killer->onUpdate = [victimRef](Recorder&) {
        Object::Destroy(victimRef.Get());
        EXPECT_TRUE(victimRef);  // still there for the rest of the frame
    };
    loop.Step(0.01);
    // V was made first, so its Update has run by the time K destroys it. It gets no LateUpdate,
    // though it still exists until K's has run.
    EXPECT_THAT(TakeJournal(), ElementsAre("V.FixedUpdate", "K.FixedUpdate", "V.Update", "K.Update", "K.LateUpdate",
                                           "V.OnDisable", "V.OnDestroy"));
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(recorder);
}

TEST_F(LifeCycleTest, ParentAndChildrenDisableThenDestroyParentFirst) {
    GameObject* parent = GameObject::Create("P");
    parent->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("C", parent->GetTransform());
    child->AddComponent<Recorder>();
    GameObject::Create("G", child->GetTransform())->AddComponent<Recorder>();
    GameObject::Create("D", parent->GetTransform())->AddComponent<Recorder>();
    TakeJournal();

    // No frame is stepped in this test: SetActive and DestroyImmediate call the hooks before they
    // return. Children are reached depth first, so G, under C, comes before D, and the whole tree
    // is disabled before the first OnDestroy.
    parent->SetActive(false);
    EXPECT_THAT(TakeJournal(), ElementsAre("P.OnDisable", "C.OnDisable", "G.OnDisable", "D.OnDisable"));
    parent->SetActive(true);
    TakeJournal();

    Object::DestroyImmediate(parent);
    EXPECT_THAT(TakeJournal(), ElementsAre("P.OnDisable", "C.OnDisable", "G.OnDisable", "D.OnDisable", "P.OnDestroy",
                                           "C.OnDestroy", "G.OnDestroy", "D.OnDestroy"));
    EXPECT_EQ(GameObject::Find("G"), nullptr);
}

TEST_F(LifeCycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject* a = GameObject::Create("A");
    Ref<Recorder> recorder = a->AddComponent<Recorder>();
    // Destroyed before its first frame, so Start and Update do not appear, yet an OnDisable still
    // pairs with the earlier OnEnable.
    Object::Destroy(recorder.Get());
    loop.Step(0.01);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"));

    const QuietLog quiet;
    Object::Destroy(a->GetTransform());  // refused: an object keeps its transform
    loop.Step(0.01);
    EXPECT_NE(GameObject::Find("A"), nullptr);
}

TEST_F(LifeCycleTest, DestroyAfterSecondsOfGameTime) {
    Ref<GameObject> a = GameObject::Create("A");
    Object::Destroy(a.Get(), 0.5f);
    loop.RunFrames(29);  // 0.483 s
    EXPECT_TRUE(a);
    loop.RunFrames(1);  // 0.5 s
    EXPECT_FALSE(a);
}

// The singleton idiom: a second copy destroys itself in Awake and never enables or starts.
class Singleton : public Recorder {
public:
    static inline Singleton* Instance = nullptr;

protected:
    void Awake() override {
        Recorder::Awake();
        if (Instance && Instance != this) {
            // Destroy only marks the object, so Awake has to return here; going on would point
            // Instance at the copy that is about to die.
            Destroy(GetGameObject());
            return;
        }
        Instance = this;
    }
    void OnDestroy() override {
        Recorder::OnDestroy();
        // The check keeps the second copy's death from clearing the pointer to the first.
        if (Instance == this) Instance = nullptr;
    }
};

TEST_F(LifeCycleTest, SecondSingletonDestroysItselfInAwake) {
    GameObject::Create("First")->AddComponent<Singleton>();
    Ref<GameObject> second = GameObject::Create("Second");
    second->AddComponent<Singleton>();
    loop.Step(0.01);
    EXPECT_FALSE(second);
    EXPECT_EQ(Singleton::Instance->Name(), "First");
    EXPECT_THAT(TakeJournal(), ElementsAre("First.Awake", "First.OnEnable", "Second.Awake", "First.Start",
                                           "First.Update", "First.LateUpdate", "Second.OnDestroy"));
}

TEST_F(LifeCycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    std::vector<Engine::LogMessageArgs> logged;
    const auto token = Engine::Application::LogMessageReceived.Add(
        [&](const void*, const Engine::LogMessageArgs& args) { logged.push_back(args); });
    const QuietLog quiet;
    GameObject::Create("A")->AddComponent<Recorder>()->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    GameObject::Create("B")->AddComponent<Recorder>();
    loop.Step(0.01);
    // The handler holds a reference to the local logged, so it is removed before the ASSERT below,
    // which can leave the function early.
    Engine::Application::LogMessageReceived.Remove(token);

    // A.Update is there because the recorder writes the hook down before it runs the throwing
    // callback. A still gets its LateUpdate, so one exception does not switch it off.
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start",
                                           "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].type, Engine::LogType::Exception);
    EXPECT_EQ(logged[0].message, "-!!!!!!-> boom");
    EXPECT_FALSE(logged[0].stackTrace.empty());
}

Base::Enumerator AtEndOfFrame() {
    co_yield Engine::WaitForEndOfFrame{};
    Recorder::Journal().push_back("end of frame");
}

TEST_F(LifeCycleTest, FrameHooksRunAroundTheUpdatesAndMayThrow) {
    using Engine::FrameHooks;
    using Engine::FramePhase;
    const QuietLog quiet;
    // BeforeUpdate comes ahead of Start too. The throwing hook is added before the last one, so
    // that "after" in the journal proves the rest of its phase still runs.
    const auto before = FrameHooks::Add(FramePhase::BeforeUpdate, [] { Recorder::Journal().push_back("before"); });
    const auto throwing = FrameHooks::Add(FramePhase::AfterLateUpdate, [] { throw std::runtime_error("hook"); });
    const auto after = FrameHooks::Add(FramePhase::AfterLateUpdate, [] { Recorder::Journal().push_back("after"); });
    GameObject::Create("A")->AddComponent<Recorder>()->StartCoroutine(AtEndOfFrame());
    loop.Step(0.01);
    for (auto id : {before, throwing, after}) FrameHooks::Remove(id);
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Awake", "A.OnEnable", "before", "A.Start", "A.Update", "A.LateUpdate",
                                           "after", "end of frame"));
}

// A view whose Awake reads a field its builder wires after adding it.
class Wired : public Engine::Behaviour {
public:
    Engine::Transform* label = nullptr;
    bool sawLabel = false;

protected:
    void Awake() override { sawLabel = label != nullptr; }
};

TEST_F(LifeCycleTest, BuilderWiresFieldsBeforeAwake) {
    const Engine::Prefab row("Row", [](Engine::Transform* parent) {
        GameObject* root = GameObject::Create("Row", parent);
        // Outside a builder AddComponent calls Awake before it returns, when label would still be
        // null. Instantiate holds Awake back until the builder has returned, so the assignment
        // below is in time.
        auto* view = root->AddComponent<Wired>();
        view->label = GameObject::Create("Label", root->GetTransform())->GetTransform();
        return root;
    });
    GameObject* list = GameObject::Create("List");
    GameObject* instance = Object::Instantiate(row, list->GetTransform());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetTransform()->Parent(), list->GetTransform());
    EXPECT_TRUE(instance->GetComponent<Wired>()->sawLabel);

    const QuietLog quiet;
    EXPECT_EQ(Object::Instantiate(Engine::Prefab(), nullptr), nullptr);
}

TEST_F(LifeCycleTest, PauseReachesEnabledActiveBehaviours) {
    GameObject::Create("A")->AddComponent<Recorder>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Recorder>();
    b->SetActive(false);
    // Drops the waking entries and B's OnDisable, so that only the pause calls are left. They
    // arrive without a frame, even before A has started.
    TakeJournal();
    Engine::Application::NotifyPause(true);
    Engine::Application::NotifyPause(false);
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Pause", "A.Resume"));
}

} // namespace
} // namespace EngineTest
