/*
 * Takes the in-memory bundle manager from initialisation to a loaded scene, with the stepped loop
 * supplying the frames it advances on. The loading tests add bundles first, wait for
 * initialisation, and then ask for scenes. A request that cannot be met returns an empty result at
 * once instead of an operation that fails later.
 */
#include "platform/services/AssetBundles.h"

#include "platform/engine/Loop.h"
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class AssetBundlesTest : public ::testing::Test {
protected:
    AssetBundlesTest() {
        // A scene has to be registered here as well as listed in a bundle before it can load.
        Engine::SceneManager::Register("HD_Home", [] {});
        bundles.SetBaseUrl("https://assets.example/bundle/test/dornvale/1.0/android");
    }

    // Initialises and runs until the manager reports done.
    void InitializeAndWait() {
        // Call this after AddBundle: with no bundles Initialize returns nothing and the assertion
        // below fails.
        const auto initialization = bundles.Initialize();
        ASSERT_TRUE(initialization);
        EXPECT_FALSE(initialization->IsDone());
        ASSERT_TRUE(loop.RunUntil([&] { return initialization->IsDone(); }, 5));
    }

    Engine::SteppedLoop loop;
    Platform::InMemoryAssetBundleManager bundles;
};

TEST_F(AssetBundlesTest, WithoutBundlesThereIsNothingToWaitForOrLoad) {
    EXPECT_FALSE(bundles.Initialize());
    EXPECT_FALSE(bundles.IsAvailable());
    EXPECT_FALSE(bundles.LoadSceneAsync("scene-bundle-hd", "HD_Home"));
}

TEST_F(AssetBundlesTest, ASceneOfABundleLoadsAfterItsDownloadReportsProgress) {
    bundles.AddBundle("scene-bundle-hd", {"HD_Home"});
    InitializeAndWait();
    // A failed ASSERT in the helper returns only from the helper, so this one stops the test
    // itself.
    ASSERT_TRUE(bundles.IsAvailable());

    std::vector<float> progress;
    bundles.SetDownloadProgressHandler([&](float fraction) { progress.push_back(fraction); });
    const auto load = bundles.LoadSceneAsync("scene-bundle-hd", "HD_Home");
    ASSERT_TRUE(load);
    ASSERT_TRUE(loop.RunUntil([&] { return load->IsDone(); }, 20));
    // Quarters are exact as floats, so comparing with plain equality works.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "HD_Home");
    EXPECT_EQ(load->Progress(), 1.0f);
    ASSERT_EQ(bundles.SceneLoads().size(), 1u);
    EXPECT_EQ(bundles.SceneLoads()[0], (std::pair<std::string, std::string>{"scene-bundle-hd", "HD_Home"}));
}

TEST_F(AssetBundlesTest, AScenePastItsBundleOrRegistryGivesNothing) {
    Engine::SceneManager::Register("SD_Home", [] {});
    bundles.AddBundle("scene-bundle-hd", {"HD_Home", "HD_Missing"});
    InitializeAndWait();
    // The three requests fail for different reasons: SD_Home is registered but not in the bundle,
    // HD_Missing is in the bundle but not registered, and the last names a bundle that was not
    // added.
    EXPECT_FALSE(bundles.LoadSceneAsync("scene-bundle-hd", "SD_Home"));
    EXPECT_FALSE(bundles.LoadSceneAsync("scene-bundle-hd", "HD_Missing"));
    EXPECT_FALSE(bundles.LoadSceneAsync("scene-bundle-sd", "HD_Home"));
    EXPECT_TRUE(bundles.SceneLoads().empty());
}

} // namespace
