/*
 * Boots the DetectDevice loader in a stepped loop and checks what it starts, what it shows on the
 * bar and when the home scene arrives. The fixture registers a Boot scene that holds the loader
 * and a recording bar, and a home scene that holds one marker object. In-memory attribution and
 * bundle services take the place of the real ones and must be set before Boot is loaded. These
 * services, the preferences and the analytics flag are shared by the process, so the fixture sets
 * them up afresh for each test.
 */
#include "app/shell/boot/DetectDevice.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/config/TestHelper.h"
#include "app/shell/debug/HFPS.h"
#include "core/global/GlobalManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/AssetBundles.h"
#include "platform/services/Attribution.h"
#include "ui/progress/LoadingBar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Boot::DetectDevice;
using Com::Ombrix::Core::GlobalManager;
using Com::Ombrix::Helper::AnalyticsHelper;
using Com::Ombrix::View::Progress::LoadingBar;

// The two ids differ so that the first test can tell which one is passed on: it expects the
// Android one.
class TestAttributionConfig final : public Com::Ombrix::Config::IAttributionConfig {
public:
    std::string AttributionKey() const override { return "Kt47wQzrLm2VbN8cHyD3jf"; }
    std::string AttributioniOSId() const override { return "id1234567890"; }
    std::string AttributionAndroidId() const override { return "com.ombrix.dornvale"; }
};

// Records every value the loader gives the bar.
class RecordingBar final : public LoadingBar {
public:
    std::vector<float> values;
    void SetPercent(float percent) override {
        values.push_back(percent);
        // The base still gets the value, because a test also waits on the bar's own Percent().
        LoadingBar::SetPercent(percent);
    }
};

class DetectDeviceTest : public testing::Test {
protected:
    DetectDeviceTest() {
        Engine::Prefs::DeleteAll();
        Platform::Attribution::SetInstance(attribution);
        Platform::AssetBundleManager::SetInstance(bundles);
        GlobalManager::SetAttributionConfig(std::make_shared<TestAttributionConfig>());
        // The flag sits on a singleton and may be left true by an earlier boot; cleared here, a
        // true value later proves that this boot set it.
        AnalyticsHelper::Instance().isAnalyticsReady = false;
        Engine::SceneManager::Register("HD_Home", [] { Engine::GameObject::Create("Home"); });
        // The scene is built when it is loaded, not here, and the builder writes to the fixture's
        // bar, so it may run only while the fixture lives.
        Engine::SceneManager::Register("Boot", [this] {
            auto* boot = Engine::GameObject::Create("DetectDevice");
            auto* loader = boot->AddComponent<DetectDevice>();
            Engine::GameObject* barObject = Engine::GameObject::Create("LoadingBar");
            // The bar starts hidden, so finding it active later shows that the loader turned it
            // on.
            barObject->SetActive(false);
            bar = barObject->AddComponent<RecordingBar>();
            loader->loadingBar = bar.Get();
        });
        token = Engine::Application::LogMessageReceived.Add(
            [this](const void*, const Engine::LogMessageArgs& e) { logged.push_back(e.message); });
    }
    ~DetectDeviceTest() override {
        // The handler holds a pointer to the fixture, so it has to go before the fixture's members
        // do.
        Engine::Application::LogMessageReceived.Remove(token);
        GlobalManager::SetAttributionConfig(nullptr);
        Platform::Attribution::SetInstance(nullptr);
        Platform::AssetBundleManager::SetInstance(nullptr);
        AnalyticsHelper::Instance().isAnalyticsReady = false;
    }

    bool OnHome() const { return Engine::GameObject::Find("Home") != nullptr; }

    Engine::SteppedLoop loop{0.1};
    std::shared_ptr<Platform::InMemoryAttribution> attribution = std::make_shared<Platform::InMemoryAttribution>();
    std::shared_ptr<Platform::InMemoryAssetBundleManager> bundles = std::make_shared<Platform::InMemoryAssetBundleManager>();
    // This reference turns false when the boot scene and its bar are destroyed, so tests check it
    // before they use the bar.
    Engine::Ref<RecordingBar> bar;
    std::vector<std::string> logged;
    Base::EventToken token;
};

TEST_F(DetectDeviceTest, FirstFrameStartsAttributionAndAnalyticsBeforeLoading) {
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Boot"));
    // One step is enough: attribution and analytics belong to the first frame and wait for no
    // loading.
    loop.Step(0.1);
    EXPECT_EQ(attribution->DeveloperKey(), "Kt47wQzrLm2VbN8cHyD3jf");
    EXPECT_EQ(attribution->AppId(), "com.ombrix.dornvale");
    EXPECT_EQ(attribution->StartKey(), "Kt47wQzrLm2VbN8cHyD3jf");
    EXPECT_TRUE(AnalyticsHelper::Instance().isAnalyticsReady);
}

TEST_F(DetectDeviceTest, LocalSceneLoadsBehindABarThatNeverGoesBack) {
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Boot"));
    loop.Step(0.1);
    loop.Step(0.1);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(OnHome()) << "activation is held";

    // Held at 0.9: the bar shows 1, and the scene comes 0.5 s later.
    ASSERT_TRUE(loop.RunUntil([this] { return bar && bar->Percent() == 1; }, 10));
    // Three steps make 0.3 s, still short of the 0.5 s wait, so the home scene must not be there
    // yet.
    loop.Step(0.1);
    loop.Step(0.1);
    loop.Step(0.1);
    EXPECT_FALSE(OnHome());
    ASSERT_TRUE(loop.RunUntil([this] { return OnHome(); }, 10));
    EXPECT_FALSE(bar) << "the boot scene went";
}

TEST_F(DetectDeviceTest, ABarValueIsNeverLowerThanTheOneBefore) {
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Boot"));
    std::vector<float> seen;
    // The bar dies with the boot scene, so its values are copied out at every check; the last copy
    // made while it lived is the one examined.
    ASSERT_TRUE(loop.RunUntil([&] {
        if (bar) seen = bar->values;
        return OnHome();
    }, 30));
    ASSERT_FALSE(seen.empty());
    // Equal neighbours pass as sorted, so the bar may stand still but not fall.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 1);
}

// The home scene replaces the boot scene, and the loader with it, in the step that ends the load, so
// the loader's timing line has no frame left to be written in.
TEST_F(DetectDeviceTest, BundleSceneFollowsTheDownload) {
    // With the home scene listed in a bundle, the loader takes it from there instead of loading
    // the local one.
    bundles->AddBundle("scene-bundle-hd", {"HD_Home"});
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Boot"));
    std::vector<float> seen;
    ASSERT_TRUE(loop.RunUntil([&] {
        if (bar) seen = bar->values;
        return OnHome();
    }, 100));
    loop.Step(0.1);
    // Quarters are exact in binary floating point, so the floats can be compared for equality.
    EXPECT_THAT(seen, testing::ElementsAre(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_THAT(bundles->SceneLoads(), testing::ElementsAre(std::pair<std::string, std::string>("scene-bundle-hd", "HD_Home")));
}

TEST_F(DetectDeviceTest, InTestModeTheLogReachesTheOverlay) {
    // The flag goes on before Boot loads and a frame runs before the log call, so what the boot
    // sets up in test mode is in place by then.
    Com::Ombrix::Helper::TestHelper::SetIsTest(true);
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Boot"));
    loop.Step(0.1);
    Engine::Debug::Log("hello");
    ASSERT_FALSE(Com::Ombrix::Debug::HFPS::Instance()->ListStrings().empty());
    // rfind from position 0 asks whether the text starts with the prefix; what follows the dash is
    // left open.
    EXPECT_EQ(Com::Ombrix::Debug::HFPS::Instance()->ListStrings().front().rfind("hello - ", 0), 0u);
    Com::Ombrix::Helper::TestHelper::SetIsTest(false);
}

} // namespace
