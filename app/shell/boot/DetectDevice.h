#pragma once

#include "platform/base/Enumerator.h"
#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"

#include <memory>
#include <string>

namespace Com::Ombrix::View::Progress {
class LoadingBar;
}

namespace Com::Ombrix::Boot {

// The boot scene's loader: once the composition root has run, it hooks the log into the test-mode
// overlay, starts attribution, lets analytics send, and loads the home scene from its asset bundle
// when a bundle manager is up, else from the application's own scenes behind the loading bar.
class DetectDevice : public Engine::Behaviour {
public:
    static constexpr const char* HomeScene = "HD_Home";
    static constexpr const char* SceneBundle = "scene-bundle-hd";

    Engine::Ref<View::Progress::LoadingBar> loadingBar;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static void CheckTestVersion();
    static void InitializeAttribution();
    static void InitializeAnalytics();
    Base::Enumerator LoadScene();
    Base::Enumerator Initialize();
    Base::Enumerator InitializeLevelAsync(std::string levelName);
    Base::Enumerator LoadLocalScene();
    void OnDownloadProgress(float percent);
    static void HandleLog(Base::Event<Engine::LogMessageArgs>::Sender sender, const Engine::LogMessageArgs& e);

    std::shared_ptr<Engine::SceneLoadOperation> async;
};

} // namespace Com::Ombrix::Boot
