/*
 * Moves the game from one scene to the next while a cover hides the change. Load records the
 * wanted scene and, when no switch is running, StartSwitch activates the cover and hands
 * ThreadLoad to the timer manager. ThreadLoad drives the steps in order and waits by polling state
 * that others set: OnSceneLoaded stores the scene handles and the completion flag, LoadALevel the
 * load operation. _activeSceneId is the latest wanted scene, not the one on screen, and comparing
 * it with the routine's own target tells whether a newer request has come in.
 */
#include "ui/core/LoadScene.h"

#include "ui/core/BaseHomeView.h"
#include "ui/core/BaseTableView.h"

#include "core/global/GlobalManager.h"
#include "core/sound/SoundManager.h"
#include "core/timer/TimerManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/gui/Camera.h"
#include "platform/gui/Image.h"
#include "realtime/SmartfoxManager.h"

namespace Com::Ombrix::View {

namespace {

constexpr float CoverOpenTime = 0.5f;
constexpr float StepTime = 0.1f;

// Does nothing when there is no real-time manager, so a switch also runs without one.
void SetDispatchPaused(bool paused) {
    const auto& sf = Core::GlobalManager::sfManager();
    if (!sf) return;
    if (paused) sf->Pause();
    else sf->Unpause();
}

} // namespace

void LoadScene::Awake() {
    if (_instance) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    Engine::Object::DontDestroyOnLoad(GetGameObject());
    // Home counts as the current scene from the start, so a first Load of Home is dropped as a
    // repeat.
    _activeSceneId = SceneId::Home;
    GetGameObject()->SetActive(false);
    if (_background) _background->GetGameObject()->SetActive(true);
}

void LoadScene::OnEnable() {
    BaseView::OnEnable();
    // Subscribed while the cover is active; StartSwitch activates it before the first load, or the
    // waits in ThreadLoad would miss the event.
    Engine::SceneManager::SceneLoaded.Add(this, &LoadScene::OnSceneLoaded);
}

void LoadScene::OnDisable() {
    BaseView::OnDisable();
    Engine::SceneManager::SceneLoaded.Remove(this, &LoadScene::OnSceneLoaded);
}

void LoadScene::OnSceneLoaded(const void*, const Engine::SceneLoadedArgs& args) {
    _loadingScene = args.scene;
    _loadSceneComlete = args.scene.IsLoaded();
    if (args.scene.Name() == EMPTY_SCENE) _emptyScene = args.scene;
}

std::string LoadScene::GetSceneName(bool isTablet, int sceneId) {
    switch (sceneId) {
    case SceneId::Home: return isTablet ? "HD_Home" : "SD_Home";
    case SceneId::Game: return isTablet ? "HD_InGame" : "SD_InGame";
    default: return "";
    }
}

bool LoadScene::SceneInit() {
    const auto* table = BaseTableView::Current();
    const auto* lobby = BaseHomeView::Current();
    return (table && table->Ready) || (lobby && lobby->Ready);
}

void LoadScene::Load(bool isTablet, int sceneId) {
    if (!Instance() || GetSceneName(isTablet, sceneId).empty() || sceneId == _activeSceneId) return;
    // Stored before the test for a running switch, so a repeated request is dropped while its
    // scene is still loading, and a different one is left for ThreadLoad to find.
    _activeSceneId = sceneId;
    _isTablet = isTablet;
    if (!_lastRoutine.IsRunning()) StartSwitch();
}

void LoadScene::StartSwitch() {
    GetGameObject()->SetActive(true);
    _lastRoutine = Helper::TimerManager::RunThread(ThreadLoad().Share());
}

Base::Enumerator LoadScene::ThreadLoad() {
    int target = _activeSceneId;
    StartLoadSceneHandler.Raise(this, target);
    SetDispatchPaused(true);
    StartLoadScene();
    if (_animator) _animator->SetBool("Open", true);
    co_yield Engine::WaitForSeconds{CoverOpenTime};
    // The old scene stays for 0.5 + 0.1 = 0.6 s, time for the cover to open over it.
    co_yield Engine::WaitForSeconds{StepTime};
    for (;;) {
        target = _activeSceneId;
        const std::string sceneName = GetSceneName(_isTablet, target);
        // A handle of "Empty" from an earlier switch must not count as this switch's load.
        _emptyScene = {};
        StartCoroutine(LoadALevel(EMPTY_SCENE));
        co_yield Engine::WaitUntil([this] { return CheckEmptySceneLoaded(); });
        StartCoroutine(LoadALevel(sceneName));
        co_yield Engine::WaitUntil([this] { return CheckNewSceneLoaded(); });
        co_yield Engine::WaitForSeconds{StepTime};
        if (Camera) Camera->SetClearFlags(Engine::Gui::Camera::ClearFlags::Nothing);
        co_yield Engine::WaitForSeconds{StepTime};
        // Taken once per round: a wait begun at 42 s gives up at 52 s.
        const float deadline = Engine::Time::Seconds() + ReadyTimeOut;
        co_yield Engine::WaitUntil([deadline] { return SceneInit() || Engine::Time::Seconds() >= deadline; });
        if (!SceneInit())
            Engine::Debug::LogWarning("LoadScene: " + sceneName + " did not report ready within " +
                                      std::to_string(static_cast<int>(ReadyTimeOut)) +
                                      " s; resuming the real-time dispatch");
        co_yield Engine::WaitUntil([this] { return LoadSceneComplete(); });
        // With target 2 taken at the top and a Load of Home since, 2 differs from 1 and the loop
        // goes round again.
        if (target == _activeSceneId) break;
    }
    EndLoadScene();
    // LateUpdate switches the lobby off while the table is the target, so it has to be switched on
    // again here.
    if (target == SceneId::Home) {
        if (auto* lobby = BaseHomeView::Current()) {
            lobby->GetGameObject()->SetActive(true);
            lobby->UpdateUI();
        }
    }
    if (_animator) {
        _animator->SetBool("Open", false);
        co_yield Engine::WaitUntil(
            [this] { return !_animator || _animator->GetCurrentAnimatorStateInfo(0).IsName("Stop"); });
    }
    SetDispatchPaused(false);
    GetGameObject()->SetActive(false);
    CompleteLoadSceneHandler.Raise(this, target);
    if (auto* sound = Sound::SoundManager::Instance()) {
        if (target == SceneId::Game) sound->PlayIngameMusic(false);
        else sound->PlayIntroMusic();
    }
    // A Load that came while the cover was closing starts the next switch.
    if (target != _activeSceneId) StartSwitch();
}

// levelName is a copy because the coroutine outlives the call that starts it.
Base::Enumerator LoadScene::LoadALevel(std::string levelName) {
    _loadSceneComlete = false;
    _async = Engine::SceneManager::LoadSceneAsync(levelName);
    if (!_async) co_return;
    // Activation is held back until progress reaches 0.9; granting it is what CheckNewSceneLoaded
    // waits for.
    _async->SetAllowSceneActivation(false);
    while (!_async->IsDone()) {
        if (_async->Progress() >= 0.9f && !_async->AllowSceneActivation()) _async->SetAllowSceneActivation(true);
        co_yield nullptr;
    }
}

void LoadScene::LateUpdate() {
    if (_activeSceneId != SceneId::Game) return;
    auto* lobby = BaseHomeView::Current();
    if (lobby && lobby->GetGameObject()->ActiveSelf()) lobby->GetGameObject()->SetActive(false);
}

} // namespace Com::Ombrix::View
