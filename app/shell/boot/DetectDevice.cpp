/*
 * Carries the client from the boot scene to the home scene. Short set-up steps run at once, then a
 * coroutine waits for the bundle manager and takes either the bundle route or the local one. On
 * the bundle route the loading bar is fed through a handler held by the shared bundle manager,
 * which must be cleared before this object goes. On the local route the routine moves the bar
 * itself and holds the new scene back until the bar is full.
 */
#include "app/shell/boot/DetectDevice.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/config/TestHelper.h"
#include "app/shell/debug/HFPS.h"
#include "core/global/GlobalManager.h"
#include "platform/base/Format.h"
#include "platform/engine/Application.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/services/AssetBundles.h"
#include "platform/services/Attribution.h"
#include "ui/progress/LoadingBar.h"

namespace Com::Ombrix::Boot {

// The log hook goes in first, so that in test mode messages from the later steps reach it too.
void DetectDevice::Start() {
    CheckTestVersion();
    InitializeAttribution();
    InitializeAnalytics();
    StartCoroutine(LoadScene());
}

// Once per process: the hook outlives the boot scene.
void DetectDevice::CheckTestVersion() {
    static bool hooked = false;
    // Outside test mode the flag stays false, so a later boot scene can still add the hook once
    // test mode is on.
    if (hooked || !Helper::TestHelper::IsTest()) return;
    hooked = true;
    // HandleLog is static, so the hook needs no living DetectDevice.
    Engine::Application::LogMessageReceived.Add(&DetectDevice::HandleLog);
}

void DetectDevice::HandleLog(Base::Event<Engine::LogMessageArgs>::Sender, const Engine::LogMessageArgs& e) {
    Debug::HFPS::Log(e.message + " - " + e.stackTrace);
}

// Without an attribution configuration nothing is started. The key and the application id are set
// before Start.
void DetectDevice::InitializeAttribution() {
    const auto& config = Core::GlobalManager::attributionConfig();
    if (!config) return;
    auto& attribution = Platform::Attribution::Instance();
    attribution.SetDeveloperKey(config->AttributionKey());
    attribution.SetAppId(config->AttributionAndroidId());
    attribution.Start(config->AttributionKey());
}

void DetectDevice::InitializeAnalytics() { Helper::AnalyticsHelper::Instance().isAnalyticsReady = true; }

// The two routines run one after the other, because the second asks whether the bundle manager is
// available, which the first has to settle.
Base::Enumerator DetectDevice::LoadScene() {
    const std::string levelName = HomeScene;
    co_yield Initialize();
    co_yield InitializeLevelAsync(levelName);
}

Base::Enumerator DetectDevice::Initialize() {
    auto& bundles = Platform::AssetBundleManager::Instance();
    const auto& assets = Core::GlobalManager::assetConfig();
    bundles.SetBaseUrl(assets ? assets->AssetBundleUrl() : std::string());
    // A null wait means there is nothing to wait for, and the routine ends at once.
    if (const auto wait = bundles.Initialize()) co_yield wait;
}

// The name is taken by value because a coroutine keeps its parameters across suspensions, where a
// reference could outlive its string.
Base::Enumerator DetectDevice::InitializeLevelAsync(std::string levelName) {
    const float start = Engine::Time::RealtimeSinceStartup();
    auto& bundles = Platform::AssetBundleManager::Instance();
    if (!bundles.IsAvailable()) {
        co_yield LoadLocalScene();
        co_return;
    }
    bundles.SetDownloadProgressHandler([this](float percent) { OnDownloadProgress(percent); });
    const auto load = bundles.LoadSceneAsync(SceneBundle, levelName);
    if (!load) {
        bundles.SetDownloadProgressHandler({});
        co_return;
    }
    co_yield load;
    bundles.SetDownloadProgressHandler({});
    const float elapsed = Engine::Time::RealtimeSinceStartup() - start;
    Engine::Debug::Log(Base::Format("Finished loading scene {0} in {1} seconds", levelName, elapsed));
}

Base::Enumerator DetectDevice::LoadLocalScene() {
    async = Engine::SceneManager::LoadSceneAsync(HomeScene);
    if (!async) co_return;
    // Holds the loaded scene back so that the full bar can be seen before the switch.
    async->SetAllowSceneActivation(false);
    while (!async->IsDone()) {
        if (loadingBar) {
            loadingBar->GetGameObject()->SetActive(true);
            // The bar moves forward and not back: progress of 0.4 is ignored while it shows 0.6.
            if (async->Progress() > loadingBar->Percent()) loadingBar->SetPercent(async->Progress());
        }
        // Progress of 0.9 counts as loaded while activation is held back. The second test makes
        // the half-second pause happen once: after it activation is allowed, and the loop just
        // waits for IsDone.
        if (async->Progress() >= 0.9f && !async->AllowSceneActivation()) {
            if (loadingBar) loadingBar->SetPercent(1);
            co_yield Engine::WaitForSeconds(0.5f);
            async->SetAllowSceneActivation(true);
        }
        // Gives the frame back to the engine; without it the loop would spin and the load could
        // not advance.
        co_yield nullptr;
    }
}

// A bundle load replaces the boot scene, and this loader with it, before its routine can clear the
// handler.
void DetectDevice::OnDestroy() { Platform::AssetBundleManager::Instance().SetDownloadProgressHandler({}); }

void DetectDevice::OnDownloadProgress(float percent) {
    if (loadingBar) loadingBar->SetPercent(percent);
}

} // namespace Com::Ombrix::Boot
