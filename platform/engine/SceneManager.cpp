/*
 * Keeps scene builders by name and replaces the active scene, either at once or through a queue.
 * LoadScene tears down, builds and raises SceneLoaded within the call. LoadSceneAsync just queues
 * an operation, which repeated ProcessLoads calls move forward, front first. A scene registered in
 * steps is built into staging while the current one stays, then adopted; one with a single builder
 * is built whole at activation.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/FrameRecorder.h"
#include "platform/engine/World.h"

#include <chrono>
#include <deque>
#include <unordered_map>

namespace Engine {
namespace {

struct Registered {
    std::vector<SceneStep> steps;
    bool inSteps = false;
};

struct State {
    std::unordered_map<std::string, Registered> builders;
    std::deque<std::shared_ptr<SceneLoadOperation>> loads;
    std::string activeScene;
};

State& S() {
    static State state;
    return state;
}

} // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    S().builders[name] = Registered{{SceneStep{std::move(builder), {}}}, false};
}

void SceneManager::Register(const std::string& name, std::vector<Step> steps) {
    S().builders[name] = Registered{std::move(steps), true};
}

bool SceneManager::IsRegistered(const std::string& name) { return S().builders.contains(name); }

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!IsRegistered(name)) {
        Debug::LogError("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
        return nullptr;
    }
    auto load = std::make_shared<SceneLoadOperation>(name);
    S().loads.push_back(load);
    return load;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Debug::LogError("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
        return false;
    }
    Activate(name);
    RaiseLoaded(name);
    return true;
}

Scene SceneManager::GetActiveScene() { return {S().activeScene, !S().activeScene.empty()}; }

void SceneManager::EndCurrentScene(const std::string& next) {
    {
        const FrameRecorder::Section section("scene teardown");
        Detail::World::Instance().ReplaceScene();
    }
    S().activeScene = next;
}

void SceneManager::Activate(const std::string& name) {
    EndCurrentScene(name);
    const std::vector<Step> steps = S().builders.at(name).steps;  // a copy: a builder may register scenes
    {
        // The wakes run as the scope closes, after the build's own section.
        const FrameRecorder::Section wakes("scene wakes");
        Detail::World::BuildScope scope;
        const FrameRecorder::Section build("scene build");
        for (const Step& step : steps) Detail::World::Guarded(step.build);
    }
}

// Builds at least one step per call if the next is ready, then goes on until the budget is spent.
// The time is checked after a step, so a long step can overrun it. A step that isn't ready ends
// the call and is asked again on the next.
void SceneManager::BuildSteps(SceneLoadOperation& load) {
    if (!load._inSteps) {
        load._inSteps = true;
        load._steps = S().builders.at(load._sceneName).steps;  // a copy: a step may register scenes
    }
    const FrameRecorder::Section section("scene build");
    const auto start = std::chrono::steady_clock::now();
    const std::chrono::duration<double> budget(StepBudgetSeconds);
    while (load._stepsBuilt < load._steps.size()) {
        const Step& step = load._steps[load._stepsBuilt];
        if (step.ready && !step.ready()) break;
        {
            const Detail::World::StagingScope staging;
            Detail::World::Guarded(step.build);
        }
        ++load._stepsBuilt;
        if (std::chrono::steady_clock::now() - start >= budget) break;
    }
    const std::size_t count = load._steps.size();
    // Progress reaches 0.9 when every step is built, which ProcessLoads takes as ready to
    // activate: 1 of 4 steps gives 0.225. An empty list goes straight to 0.9.
    load._progress = load._stepsBuilt < count ? 0.9f * static_cast<float>(load._stepsBuilt) / static_cast<float>(count) : 0.9f;
}

void SceneManager::ActivateStaged(const std::string& name) {
    EndCurrentScene(name);
    const FrameRecorder::Section wakes("scene wakes");
    Detail::World::Instance().AdoptStaged();
}

void SceneManager::RaiseLoaded(const std::string& name) {
    SceneLoaded.Raise(nullptr, SceneLoadedArgs{Scene(name, true), LoadSceneMode::Single});
}

void SceneManager::ProcessLoads() {
    auto& loads = S().loads;
    if (loads.empty()) return;
    // A copy of the pointer, so the operation outlives its removal from the queue below.
    const std::shared_ptr<SceneLoadOperation> load = loads.front();
    const bool inSteps = load->_inSteps || S().builders.at(load->_sceneName).inSteps;
    if (load->_progress < 0.9f) {
        if (inSteps) BuildSteps(*load);
        else load->_progress = 0.9f;
        // Activation waits for a later call, even when the build has just finished.
        return;
    }
    // A load held back here also holds up those queued behind it.
    if (!load->_allowSceneActivation) return;
    // Removed before activation, since builders run there may themselves queue loads or reset the
    // queue.
    loads.pop_front();
    if (inSteps) ActivateStaged(load->_sceneName);
    else Activate(load->_sceneName);
    load->_progress = 1;
    load->_done = true;
    // Raised last, so listeners find the operation done and its scene active.
    RaiseLoaded(load->_sceneName);
}

// Registered builders stay; operations still queued are dropped without being marked done.
void SceneManager::ResetLoads() {
    S().loads.clear();
    S().activeScene.clear();
}

} // namespace Engine
