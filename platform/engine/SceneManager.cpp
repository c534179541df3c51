#include "platform/engine/SceneManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/FrameRecorder.h"
#include "platform/engine/World.h"

#include <deque>
#include <unordered_map>

namespace Engine {
namespace {

struct State {
    std::unordered_map<std::string, SceneManager::Builder> builders;
    std::deque<std::shared_ptr<SceneLoadOperation>> loads;
    std::string activeScene;
};

State& S() {
    static State state;
    return state;
}

} // namespace

void SceneManager::Register(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }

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

void SceneManager::Activate(const std::string& name) {
    auto& world = Detail::World::Instance();
    {
        const FrameRecorder::Section section("scene teardown");
        world.ReplaceScene();
    }
    S().activeScene = name;
    const Builder builder = S().builders.at(name);  // a copy: the builder may register scenes
    {
        // The wakes run as the scope closes, after the build's own section.
        const FrameRecorder::Section wakes("scene wakes");
        Detail::World::BuildScope scope;
        const FrameRecorder::Section build("scene build");
        Detail::World::Guarded(builder);
    }
}

void SceneManager::RaiseLoaded(const std::string& name) {
    SceneLoaded.Raise(nullptr, SceneLoadedArgs{Scene(name, true), LoadSceneMode::Single});
}

void SceneManager::ProcessLoads() {
    auto& loads = S().loads;
    if (loads.empty()) return;
    const std::shared_ptr<SceneLoadOperation> load = loads.front();
    if (load->_progress < 0.9f) {
        load->_progress = 0.9f;
        return;
    }
    if (!load->_allowSceneActivation) return;
    loads.pop_front();
    Activate(load->_sceneName);
    load->_progress = 1;
    load->_done = true;
    RaiseLoaded(load->_sceneName);
}

void SceneManager::ResetLoads() {
    S().loads.clear();
    S().activeScene.clear();
}

} // namespace Engine
