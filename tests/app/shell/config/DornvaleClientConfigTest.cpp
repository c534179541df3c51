/*
 * Loads a lobby scene twice, with another scene between, to show that the first client config
 * outlives its scene and stays the instance.
 */
#include "app/shell/config/DornvaleClientConfig.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>

namespace {

using Com::Ombrix::Dornvale::DornvaleClientConfig;

TEST(DornvaleClientConfigTest, TheFirstCopySurvivesSceneLoadsALaterOneDestroysItself) {
    Engine::SteppedLoop loop;
    Engine::Ref<DornvaleClientConfig> made;
    // The builder notes the newest copy it makes, so after the second lobby load this refers to
    // the later one, not the first.
    Engine::SceneManager::Register("Lobby", [&made] {
        made = Engine::GameObject::Create("ClientConfig")->AddComponent<DornvaleClientConfig>();
    });
    Engine::SceneManager::Register("Table", [] {});

    ASSERT_TRUE(Engine::SceneManager::LoadScene("Lobby"));
    loop.Step(1.0 / 60);
    DornvaleClientConfig* first = DornvaleClientConfig::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, made.Get());
    EXPECT_EQ(first->DEFAULT_INIT_VARIANT, 2);
    EXPECT_EQ(first->DEFAULT_CREATE_TABLE_BET, 200);

    ASSERT_TRUE(Engine::SceneManager::LoadScene("Table"));
    // Scene changes are given one step of the loop before their result is checked.
    loop.Step(1.0 / 60);
    EXPECT_EQ(DornvaleClientConfig::Instance(), first);

    ASSERT_TRUE(Engine::SceneManager::LoadScene("Lobby"));
    loop.Step(1.0 / 60);
    EXPECT_FALSE(made) << "the later copy destroys its object";
    EXPECT_EQ(DornvaleClientConfig::Instance(), first);
}

} // namespace
