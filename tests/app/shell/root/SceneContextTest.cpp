/*
 * Records the calls a scene context makes on its composition root in one shared list, mixed with
 * frame callbacks from a probe, so the tests can assert the order across objects. The root hears
 * of its creation during the scene load, of initialization after the first frame's late update,
 * and of its end once another scene replaces it. A separate test checks that configuration holders
 * share one object per configuration type.
 */
#include "app/shell/root/GameConfigHolder.h"
#include "app/shell/root/SceneContext.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Com::Ombrix::Core::GameConfigHolder;
using Com::Ombrix::Core::ICompositionRoot;
using Com::Ombrix::Core::IGameConfigHolder;
using Com::Ombrix::Core::SceneContext;
using Com::Ombrix::Core::SceneContextT;
using testing::ElementsAre;

// The tests name the root only as a template argument and hold no instance of it, so its record
// lives outside it. SetUp must clear the list, or entries would carry over between tests.
std::vector<std::string> calls;

class RecordingRoot final : public ICompositionRoot {
public:
    void OnContextCreated(SceneContext& contextHolder) override {
        calls.push_back("created on " + contextHolder.GetGameObject()->Name());
    }
    void OnContextInitialized() override { calls.push_back("initialized"); }
    void OnContextDestroyed() override { calls.push_back("destroyed"); }
};

class RecordingContext final : public SceneContextT<RecordingRoot> {};

// Marks the phases of the frames around the context's first one.
class FrameProbe final : public Engine::Behaviour {
protected:
    void Update() override { calls.push_back("update " + std::to_string(Engine::Time::FrameCount())); }
    void LateUpdate() override { calls.push_back("late update " + std::to_string(Engine::Time::FrameCount())); }
};

class SceneContextTest : public testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        Engine::SceneManager::Register("Home", [] {});
    }

    Engine::SteppedLoop _loop;
};

TEST_F(SceneContextTest, TheRootComposesAtOnceHearsTheEndOfTheFirstFrameAndGoesWithTheScene) {
    Engine::SceneManager::Register("Boot", [] {
        Engine::GameObject::Create("Probe")->AddComponent<FrameProbe>();
        Engine::GameObject::Create("Context")->AddComponent<RecordingContext>();
    });
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Boot"));
    // RunFrames has not been called yet, so this entry can only come from within the load itself.
    EXPECT_THAT(calls, ElementsAre("created on Context"));

    _loop.RunFrames(2);
    EXPECT_THAT(calls, ElementsAre("created on Context", "update 1", "late update 1", "initialized", "update 2",
                                   "late update 2"));

    // Clearing first leaves only what the second load causes. The absence of further update
    // entries also shows that the probe went with its scene.
    calls.clear();
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Home"));
    _loop.RunFrames(1);
    EXPECT_THAT(calls, ElementsAre("destroyed"));
}

TEST_F(SceneContextTest, OutsidePlayModeTheRootIsNeverToldTheEngineIsReady) {
    Engine::Application::SetIsPlaying(false);
    Engine::GameObject::Create("Context")->AddComponent<RecordingContext>();
    _loop.RunFrames(3);
    // The flag is static, so it goes back to true for the tests that follow.
    Engine::Application::SetIsPlaying(true);
    EXPECT_THAT(calls, ElementsAre("created on Context"));
}

struct ConfigA : Com::Ombrix::Config::IGameConfig {};
struct ConfigB : Com::Ombrix::Config::IGameConfig {};
class HolderA final : public GameConfigHolder<ConfigA> {};
class OtherHolderA final : public GameConfigHolder<ConfigA> {};
class HolderB final : public GameConfigHolder<ConfigB> {};

TEST(GameConfigHolderTest, EveryHolderOfOneConfigurationTypeHandsOutTheSameObject) {
    Engine::SteppedLoop loop;
    auto* object = Engine::GameObject::Create("Holders");
    const IGameConfigHolder* a = object->AddComponent<HolderA>();
    const IGameConfigHolder* otherA = object->AddComponent<OtherHolderA>();
    const IGameConfigHolder* b = object->AddComponent<HolderB>();

    EXPECT_EQ(&a->GameConfig(), &otherA->GameConfig());
    EXPECT_NE(&a->GameConfig(), &b->GameConfig());
    // The cast shows that the object has the holder's own configuration type, which a mere
    // difference in address would not.
    EXPECT_NE(dynamic_cast<const ConfigB*>(&b->GameConfig()), nullptr);
}

} // namespace
