/*
 * Checks that the global access point gives null for whatever does not exist yet and follows the
 * popup manager through its life. One test adds the component, changes scene and destroys its
 * canvas, running a frame after each of the last two; the other reads the managers that start-up
 * code has to set.
 */
#include "core/global/GlobalManager.h"

#include "ui/popup/PopupManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>

namespace {

using Com::Ombrix::Core::GlobalManager;
using Com::Ombrix::View::PopupManager;

TEST(GlobalManagerTest, ReadThroughsFollowTheirInstances) {
    Engine::SteppedLoop loop;
    EXPECT_EQ(GlobalManager::InGame(), nullptr);
    EXPECT_EQ(GlobalManager::controller(), nullptr);
    EXPECT_EQ(GlobalManager::popupManager(), nullptr);

    Engine::SceneManager::Register("Home", [] {});
    auto* canvas = Engine::GameObject::Create("PopupCanvas");
    PopupManager* manager = canvas->AddComponent<PopupManager>();
    // Nothing was handed to the global manager here: adding the component is enough for the getter
    // to find it.
    EXPECT_EQ(GlobalManager::popupManager(), manager);

    ASSERT_TRUE(Engine::SceneManager::LoadScene("Home"));
    loop.Step(1.0 / 60);
    EXPECT_EQ(GlobalManager::popupManager(), manager) << "kept across scene loads";

    Engine::Object::Destroy(canvas);
    loop.Step(1.0 / 60);
    EXPECT_EQ(GlobalManager::popupManager(), nullptr);
}

TEST(GlobalManagerTest, TheManagersAreEmptyUntilStartUpSetsThem) {
    EXPECT_EQ(GlobalManager::sfManager(), nullptr);
    EXPECT_EQ(GlobalManager::wsManager(), nullptr);
    EXPECT_EQ(GlobalManager::languageManager(), nullptr);
    EXPECT_EQ(GlobalManager::assetConfig(), nullptr);
    EXPECT_EQ(GlobalManager::Ads(), nullptr);
    static_assert(GlobalManager::PublishStore == 1);
}

} // namespace
