#pragma once

#include "ui/core/BaseView.h"

#include "platform/base/Enumerator.h"
#include "platform/base/Event.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"

#include <memory>
#include <string>

namespace Engine {
class Animator;
}
namespace Engine::Gui {
class Camera;
class Image;
}

namespace Com::Ombrix::View {

struct SceneId {
    static constexpr int Home = 1;
    static constexpr int Game = 2;
};

// Switches between the home and the table scene through the scene "Empty", behind a cover, with
// the real-time dispatch paused until the new scene has loaded, its root view reports ready and
// the cover has closed. The first switcher is Instance and survives scene loads; its object is the
// cover, active only while a switch runs.
//
// A Load during a switch retargets it: the running switch goes on to the latest target before it
// resumes the dispatch, so one switch runs at a time and the dispatch is resumed once. A root view
// that does not report ready within ReadyTimeOut seconds is logged and the switch ends anyway, so
// the dispatch is never left paused.
class LoadScene : public BaseView {
public:
    static constexpr const char* EMPTY_SCENE = "Empty";
    static constexpr float ReadyTimeOut = 10;

    static LoadScene* Instance() { return _instance.Get(); }

    // Ignored for an unknown id and for the scene shown or being switched to.
    void Load(bool isTablet, int sceneId);
    // The empty text for an unknown id.
    static std::string GetSceneName(bool isTablet, int sceneId);
    bool OnHomeScreen() const { return _activeSceneId == SceneId::Home; }
    int ActiveSceneId() const { return _activeSceneId; }

    bool LoadSceneComplete() const { return _loadSceneComlete; }
    bool CheckEmptySceneLoaded() const { return _emptyScene.IsLoaded(); }
    // The target's activation has been allowed: its load reached 90 %.
    bool CheckNewSceneLoaded() const { return _async && _async->AllowSceneActivation(); }
    // The table screen or the lobby view reports ready.
    static bool SceneInit();

    // True from StartLoadScene to EndLoadScene, around each switch.
    bool IsLoadindScene() const { return _isLoadindScene; }
    void StartLoadScene() { _isLoadindScene = true; }
    void EndLoadScene() { _isLoadindScene = false; }

    // With the target scene id.
    Base::Event<int> CompleteLoadSceneHandler;
    Base::Event<int> StartLoadSceneHandler;

    // Scene data of the cover: its camera, background and animator (bool "Open", final state "Stop").
    Engine::Ref<Engine::Gui::Camera> Camera;
    Engine::Ref<Engine::Gui::Image> _background;
    Engine::Ref<Engine::Animator> _animator;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The persistent lobby view never shows over the table.
    void LateUpdate() override;

private:
    void StartSwitch();
    Base::Enumerator ThreadLoad();
    Base::Enumerator LoadALevel(std::string levelName);
    void OnSceneLoaded(const void* sender, const Engine::SceneLoadedArgs& args);

    static inline Engine::Ref<LoadScene> _instance;

    bool _isTablet = false;
    int _activeSceneId = -1;
    std::shared_ptr<Engine::SceneLoadOperation> _async;
    Engine::Coroutine _lastRoutine;
    Engine::Scene _emptyScene;
    Engine::Scene _loadingScene;
    bool _loadSceneComlete = false;
    bool _isLoadindScene = false;
};

} // namespace Com::Ombrix::View
