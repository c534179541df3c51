#include "core/helpers/AppLauncherHelper.h"
#include "core/helpers/DeviceHelper.h"
#include "core/helpers/DeviceIndentifier.h"
#include "core/helpers/FullscreenHelper.h"
#include "core/helpers/InputManager.h"

#include "core/storage/StorageManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/AndroidBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using Com::Ombrix::Helper::AppLauncherHelper;
using Com::Ombrix::Helper::DeviceHelper;
using Com::Ombrix::Helper::DeviceIndentifier;
using Com::Ombrix::Helper::FullscreenHelper;
using Com::Ombrix::Helper::InputManager;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;

// Each source of the device id set by hand; nothing answers until a case says so.
class DeviceIndentifierTest : public testing::Test {
protected:
    void SetUp() override {
        // Clears a stored id as well, since one left by an earlier test would count as a source.
        Engine::Prefs::DeleteAll();
        Platform::AndroidBridge::SetInstance(bridge);
        Engine::SystemInfo::SetDeviceUniqueIdentifier("");
    }
    void TearDown() override {
        Platform::AndroidBridge::SetInstance(nullptr);
        // The engine id was read while the fixture was constructed, before SetUp blanked it, so
        // the original value can be restored here.
        Engine::SystemInfo::SetDeviceUniqueIdentifier(_engineId);
        Engine::Prefs::DeleteAll();
    }

    std::shared_ptr<Platform::InMemoryAndroidBridge> bridge = std::make_shared<Platform::InMemoryAndroidBridge>();

private:
    std::string _engineId = Engine::SystemInfo::DeviceUniqueIdentifier();
};

TEST_F(DeviceIndentifierTest, TheFirstSourceThatAnswersGivesTheId) {
    // The sources are asked in the order advertising id, Android id, engine id, stored id. A
    // missing value and an empty one both pass the question on. Without a bridge, the first two
    // are skipped even though they hold values.
    const struct {
        const char* name;
        bool bridgePresent;
        std::optional<std::string> advertisingId, androidId;
        std::string engineId, storedGuid;
        std::string expected;
    } cases[] = {
        {"advertising id first", true, "ad-1", "android-1", "engine-1", "guid-1", "ad-1"},
        {"an empty advertising id is none", true, "", "android-1", "engine-1", "guid-1", "android-1"},
        {"no advertising id", true, std::nullopt, "android-1", "engine-1", "guid-1", "android-1"},
        {"no Android id", true, std::nullopt, std::nullopt, "engine-1", "guid-1", "engine-1"},
        {"no bridge at all", false, "ad-1", "android-1", "engine-1", "guid-1", "engine-1"},
        {"only the stored id", true, std::nullopt, "", "", "guid-1", "guid-1"},
    };
    // Each row sets all five inputs again, so nothing carries over from the row before.
    for (const auto& c : cases) {
        bridge->SetPresent(c.bridgePresent);
        bridge->SetAdvertisingId(c.advertisingId);
        bridge->SetAndroidId(c.androidId);
        Engine::SystemInfo::SetDeviceUniqueIdentifier(c.engineId);
        StorageManager::Save(StorageKey::Guid, c.storedGuid);
        EXPECT_EQ(DeviceIndentifier::UUID(), c.expected) << c.name;
    }
}

TEST_F(DeviceIndentifierTest, WithNoSourceANewGuidIsStoredAndKept) {
    const std::string first = DeviceIndentifier::UUID();

    EXPECT_THAT(first, testing::MatchesRegex("[0-9a-f]{32}"));
    // The new id is saved under the same key that the last source reads, which is what makes the
    // next call return it again.
    EXPECT_EQ(StorageManager::Load(StorageKey::Guid, ""), first);
    EXPECT_EQ(DeviceIndentifier::UUID(), first);
    EXPECT_EQ(DeviceIndentifier::GUID(), first);
}

TEST(DeviceHelperTest, ATabletHasADiagonalOfSevenInchesOrMore) {
    Engine::SteppedLoop loop;  // restores the screen when it goes
    // The diagonal in pixels is divided by the density: 2048 x 1536 gives 2560, and 2560 / 320 = 8
    // inches. A height of 0 makes the diagonal equal to the width, which puts the limit in exact
    // reach: 1120 / 160 = 7 is a tablet, 1119 / 160 = 6.99 is not.
    const struct {
        int width, height;
        float dpi;
        bool tablet;
    } cases[] = {
        {1920, 1080, 320, false},  // 6.9 in
        {2048, 1536, 320, true},   // 8 in
        {840, 0, 120, true},       // exactly 7 in
        {1119, 0, 160, false},
        // No density reported: 160 is assumed.
        {1120, 0, 0, true},
        {1119, 0, -1, false},
    };
    for (const auto& c : cases) {
        Engine::Screen::SetResolution(c.width, c.height, true);
        Engine::Screen::SetDpi(c.dpi);
        EXPECT_EQ(DeviceHelper::IsTablet(), c.tablet) << c.width << "x" << c.height << " at " << c.dpi;
    }
}

TEST(AppLauncherHelperTest, AnInstalledAppStartsAndAnyOtherOpensItsStorePage) {
    Engine::SteppedLoop loop;
    auto bridge = std::make_shared<Platform::InMemoryAndroidBridge>();
    bridge->SetPresent(true);
    bridge->AddInstalledPackage("com.example.installed");
    Platform::AndroidBridge::SetInstance(bridge);

    AppLauncherHelper::OpenApp("com.example.installed", "https://store.example/app/installed");
    AppLauncherHelper::OpenApp("com.example.other", "https://store.example/app/other");
    EXPECT_THAT(bridge->Launched(), testing::ElementsAre("com.example.installed"));
    EXPECT_THAT(Engine::Application::OpenedURLs(), testing::ElementsAre("https://store.example/app/other"));

    bridge->SetPresent(false);  // another system: no bridge at all
    AppLauncherHelper::OpenApp("com.example.installed", "https://store.example/app/installed");
    // The list of opened addresses grows over the test, so the one opened earlier is expected
    // again. The package is still listed as installed, but without a bridge it can't be started.
    EXPECT_THAT(Engine::Application::OpenedURLs(),
                testing::ElementsAre("https://store.example/app/other", "https://store.example/app/installed"));
    Platform::AndroidBridge::SetInstance(nullptr);
}

TEST(FullscreenHelperTest, RemovesTheMainCanvasWhenCreatedAndHidesItselfWhenStarted) {
    Engine::SteppedLoop loop;
    // A Ref turns empty once its object is destroyed, so it can be tested afterwards, where a raw
    // pointer would dangle.
    Engine::Ref<Engine::GameObject> canvas = Engine::GameObject::Create("MainCanvas");
    Engine::Ref<FullscreenHelper> helper;
    // Built as scene data, so the canvas is assigned before the helper's creation hook runs.
    const Engine::Prefab prefab("Fullscreen", [&](Engine::Transform* parent) {
        auto* object = Engine::GameObject::Create("Fullscreen", parent);
        helper = object->AddComponent<FullscreenHelper>();
        helper->MainCanvas = canvas.Get();
        return object;
    });
    Engine::Object::Instantiate(prefab);
    ASSERT_TRUE(helper);
    EXPECT_TRUE(helper->GetGameObject()->ActiveSelf()) << "hidden only when started";

    // The first step runs the start hook and completes the canvas's destruction.
    loop.Step(0.02);
    EXPECT_FALSE(canvas);
    ASSERT_TRUE(helper);
    EXPECT_FALSE(helper->GetGameObject()->ActiveSelf());
}

TEST(InputManagerTest, TheFirstCopyIsKeptAcrossScenesASecondDestroysItsObject) {
    Engine::SteppedLoop loop;
    Engine::SceneManager::Register("InputManagerTestScene", [] {});
    Engine::Ref<Engine::GameObject> first = Engine::GameObject::Create("InputManager");
    first->AddComponent<InputManager>();
    Engine::Ref<Engine::GameObject> second = Engine::GameObject::Create("InputManager2");
    // The first copy already holds the instance, so this one has its whole object destroyed, not
    // just the component. That is seen after the next step.
    second->AddComponent<InputManager>();

    loop.Step(0.02);
    EXPECT_FALSE(second);
    ASSERT_TRUE(first);
    EXPECT_EQ(InputManager::Instance(), first->GetComponent<InputManager>());

    // Loading a scene would normally destroy the old scene's objects; the first copy has to
    // survive this and stay the instance.
    ASSERT_TRUE(Engine::SceneManager::LoadScene("InputManagerTestScene"));
    loop.Step(0.02);
    EXPECT_TRUE(first);
    EXPECT_EQ(InputManager::Instance(), first->GetComponent<InputManager>());
}

} // namespace
