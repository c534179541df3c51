/*
 * Loads scenes at once and in the background and checks what survives, what is torn down and in
 * which frame the new scene takes over. Scenes are registered by name with functions that create
 * their objects. A background load builds up to progress 0.9, then activates at the end of a
 * frame, where the old scene's objects are destroyed before the new ones wake. Recorders, tick
 * counters and the SceneLoaded event show the order; root objects marked with DontDestroyOnLoad
 * are carried across.
 */
#include "tests/platform/engine/Recorder.h"

#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Object;
using Engine::Ref;
using Engine::SceneManager;
using ::testing::ElementsAre;
using ::testing::FloatEq;

class Host : public Engine::Behaviour {};

// Counts once when started and once each time it is resumed, which shows from outside whether it
// still runs. The counter must stay valid for as long as the routine can be resumed.
Base::Enumerator Ticks(int* ticks) {
    for (;;) {
        ++*ticks;
        co_yield nullptr;
    }
}

class SceneTest : public ::testing::Test, protected EngineFixture {
protected:
    SceneTest() {
        SceneManager::Register("Home", [] { GameObject::Create("HomeView")->AddComponent<Recorder>(); });
        SceneManager::Register("Game", [] { GameObject::Create("Table")->AddComponent<Recorder>(); });
        // The handler holds this, so the destructor has to remove it before the fixture goes. The
        // suffix records that the scene already counts as loaded when the event arrives.
        token = SceneManager::SceneLoaded.Add([this](const void*, const Engine::SceneLoadedArgs& args) {
            loaded.push_back(args.scene.Name() + (args.scene.IsLoaded() ? " loaded" : ""));
        });
    }
    ~SceneTest() override { SceneManager::SceneLoaded.Remove(token); }

    std::vector<std::string> loaded;
    Base::EventToken token;
};

TEST_F(SceneTest, HeldActivationStopsAtNinetyPercent) {
    ASSERT_TRUE(SceneManager::LoadScene("Home"));
    Ref<GameObject> home = GameObject::Find("HomeView");
    GameObject* keeper = GameObject::Create("Keeper");
    int keeperTicks = 0;
    keeper->AddComponent<Host>()->StartCoroutine(Ticks(&keeperTicks));
    Object::DontDestroyOnLoad(keeper);
    int homeTicks = 0;
    home->AddComponent<Host>()->StartCoroutine(Ticks(&homeTicks));
    TakeJournal();

    auto load = SceneManager::LoadSceneAsync("Game");
    ASSERT_NE(load, nullptr);
    load->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(load->Progress(), 0);
    loop.RunFrames(5);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_TRUE(home);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Home");

    TakeJournal();
    load->SetAllowSceneActivation(true);
    loop.Step(1.0 / 60);  // activated at the end of this frame
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1);
    EXPECT_FALSE(home);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_NE(GameObject::Find("Table"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Game");
    EXPECT_THAT(loaded, ElementsAre("Home loaded", "Game loaded"));

    const int homeTicksAtLoad = homeTicks, keeperTicksAtLoad = keeperTicks;
    loop.RunFrames(2);
    EXPECT_EQ(homeTicks, homeTicksAtLoad);            // its routine ended with it
    EXPECT_EQ(keeperTicks, keeperTicksAtLoad + 2);    // the kept one goes on
    // HomeView has its full last frame before the teardown; Table wakes in that same frame but
    // starts in the next. The FixedUpdates fall where 1/60 s frames reach a multiple of 0.02:
    // frame 6 at 0.1 s, none in frame 7, then frame 8, past 0.12 s.
    EXPECT_THAT(TakeJournal(), ElementsAre("HomeView.FixedUpdate", "HomeView.Update", "HomeView.LateUpdate",
                                           "HomeView.OnDisable", "HomeView.OnDestroy", "Table.Awake", "Table.OnEnable",
                                           "Table.Start", "Table.Update", "Table.LateUpdate", "Table.FixedUpdate",
                                           "Table.Update", "Table.LateUpdate"));
}

Base::Enumerator LoadAndWait(std::string scene, std::vector<std::string>* trace) {
    auto load = SceneManager::LoadSceneAsync(scene);
    co_yield load;
    trace->push_back("resumed, done=" + std::to_string(load->IsDone()) + " frame " +
                     std::to_string(Engine::Time::FrameCount()));
}

TEST_F(SceneTest, RoutineWaitsForTheLoadOnAKeptObject) {
    GameObject* keeper = GameObject::Create("Keeper");
    // Without this the switch to Game would destroy the object that carries the routine and end
    // the wait. The switch comes after the routines of frame 2 have run, so they find the load
    // done only in frame 3.
    Object::DontDestroyOnLoad(keeper);
    std::vector<std::string> trace;
    keeper->AddComponent<Host>()->StartCoroutine(LoadAndWait("Game", &trace));
    loop.RunFrames(3);  // 0.9 at the end of frame 1, active at the end of frame 2
    EXPECT_THAT(trace, ElementsAre("resumed, done=1 frame 3"));
}

TEST_F(SceneTest, KeptOnlyAtTheRoot) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->GetTransform());
    const QuietLog quiet;
    Object::DontDestroyOnLoad(child);  // ignored with a warning, as engines do
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    SceneManager::LoadScene("Game");
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
}

// Each step outlasts the frame's budget, so that a background load builds exactly one a frame.
void Slow() {
    std::this_thread::sleep_for(std::chrono::duration<double>(SceneManager::StepBudgetSeconds * 2));
}

class StagedSceneTest : public SceneTest {
protected:
    // Home is running with a Canvas of its own, beside a kept Keeper, before Lobby is loaded, so
    // one name exists in both scenes and a lookup must choose. The steps write down what they
    // find: the first sees no Canvas yet but the Keeper, giving "-root"; the second sees the
    // Canvas made by the first, giving "root".
    StagedSceneTest() {
        const auto first = [this] {
            Slow();
            seen.push_back(Sees("Canvas") + Sees("Keeper"));
            GameObject::Create("Canvas")->AddComponent<Recorder>();
            Object::DestroyImmediate(GameObject::Create("Scratch"));
        };
        const auto second = [this] {
            Slow();
            seen.push_back(Sees("Canvas"));
            GameObject* kept = GameObject::Create("Popups");
            kept->AddComponent<Recorder>();
            Object::DontDestroyOnLoad(kept);
        };
        const auto third = [] {
            Slow();
            GameObject::Create("Menu")->AddComponent<Recorder>();
        };
        // An empty second member means the step has nothing to wait for; the third is held back
        // until menuReady.
        SceneManager::Register("Lobby", std::vector<SceneManager::Step>{
                                            {first, {}}, {second, {}}, {third, [this] { return menuReady; }}});
        SceneManager::LoadScene("Home");
        GameObject::Create("Canvas", GameObject::Find("HomeView")->GetTransform());
        Object::DontDestroyOnLoad(GameObject::Create("Keeper"));
        TakeJournal();
    }

    // Whether a lookup finds the object, and whose it is.
    static std::string Sees(const char* name) {
        // The answer depends on the caller: a staged step finds its own scene's objects and the
        // kept ones, the test body those of the current scene.
        const GameObject* found = GameObject::Find(name);
        if (!found) return "-";
        const Engine::Transform* parent = found->GetTransform()->Parent();
        return parent ? parent->Name() : "root";
    }

    std::vector<std::string> seen;
    bool menuReady = false;
};

TEST_F(StagedSceneTest, ABackgroundLoadBuildsAStepAFrameOutOfSightAndWakesItWholeAfterTheTeardown) {
    auto load = SceneManager::LoadSceneAsync("Lobby");
    load->SetAllowSceneActivation(false);
    std::vector<float> progress;
    // Three steps share the 0.9, so each adds 0.3. In the third frame menuReady is still false and
    // progress stays at 0.6; the flag is set just before the fourth.
    for (int frame = 0; frame < 5; ++frame) {
        if (frame == 3) menuReady = true;
        loop.Step(1.0 / 60);
        progress.push_back(load->Progress());
        EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Home");
        EXPECT_EQ(Sees("Canvas"), "HomeView") << "the current scene sees its own";
        EXPECT_EQ(Sees("Menu"), "-");
    }
    // The last step waited until it was ready.
    EXPECT_THAT(progress, ElementsAre(FloatEq(0.3f), FloatEq(0.6f), FloatEq(0.6f), FloatEq(0.9f), FloatEq(0.9f)));
    // The staged scene's own lookups saw the kept object and its own canvas, not the current one's.
    EXPECT_THAT(seen, ElementsAre("-root", "root"));
    // Only the current scene ran: nothing staged woke.
    for (const std::string& hook : TakeJournal()) EXPECT_EQ(hook.rfind("HomeView.", 0), 0u) << hook;

    load->SetAllowSceneActivation(true);
    loop.Step(1.0 / 60);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Lobby");
    EXPECT_EQ(Sees("Canvas"), "root");
    EXPECT_EQ(GameObject::Find("Scratch"), nullptr);
    // The journal covers this one frame. The staged objects wake in the order they were made and
    // have no Start yet, as the switch comes at the end of the frame.
    EXPECT_THAT(TakeJournal(), ElementsAre("HomeView.FixedUpdate", "HomeView.Update", "HomeView.LateUpdate",
                                           "HomeView.OnDisable", "HomeView.OnDestroy", "Canvas.Awake", "Canvas.OnEnable",
                                           "Popups.Awake", "Popups.OnEnable", "Menu.Awake", "Menu.OnEnable"));
    EXPECT_THAT(loaded, ElementsAre("Home loaded", "Lobby loaded"));

    SceneManager::LoadScene("Game");
    EXPECT_NE(GameObject::Find("Popups"), nullptr) << "kept while it was staged";
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("Menu"), nullptr);
}

TEST_F(StagedSceneTest, LoadedAtOnceItsStepsRunInOneGoAfterTheTeardownReadyOrNot) {
    // menuReady is still false here, and the third step runs all the same. Home is torn down
    // before the first step, which therefore finds no Canvas. No frame is stepped, so HomeView
    // goes straight to OnDisable.
    ASSERT_TRUE(SceneManager::LoadScene("Lobby"));
    EXPECT_THAT(seen, ElementsAre("-root", "root"));
    EXPECT_THAT(TakeJournal(), ElementsAre("HomeView.OnDisable", "HomeView.OnDestroy", "Canvas.Awake", "Canvas.OnEnable",
                                           "Popups.Awake", "Popups.OnEnable", "Menu.Awake", "Menu.OnEnable"));
}

} // namespace
} // namespace EngineTest
