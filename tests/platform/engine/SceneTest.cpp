#include "tests/platform/engine/Recorder.h"

#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Object;
using Engine::Ref;
using Engine::SceneManager;
using ::testing::ElementsAre;

class Host : public Engine::Behaviour {};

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

} // namespace
} // namespace EngineTest
