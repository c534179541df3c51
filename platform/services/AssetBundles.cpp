/*
 * Simulates bundle downloads on the completion queue and leaves the last step to the engine's
 * scene manager. Initialize must have completed before LoadSceneAsync accepts a request. A load
 * then runs as a chain of four posts, each reporting progress and the last starting the scene
 * load; the chain shares ownership of the returned operation, so it continues even if the caller
 * drops it.
 */
#include "platform/services/AssetBundles.h"

#include "platform/engine/SceneManager.h"

namespace Platform {

template <> std::shared_ptr<AssetBundleManager> Service<AssetBundleManager>::MakeDefault() {
    return std::make_shared<InMemoryAssetBundleManager>();
}

namespace {

class Initialization final : public Engine::AsyncOperation {
public:
    bool IsDone() const override { return done; }
    bool done = false;
};

} // namespace

class InMemoryAssetBundleManager::SceneLoad final : public Engine::AsyncOperation {
public:
    explicit SceneLoad(std::string name) : scene(std::move(name)) {}
    bool IsDone() const override { return sceneLoad && sceneLoad->IsDone(); }
    // Reads 1 from the last quarter on, while the scene may still be loading, so only IsDone tells
    // that the load has finished.
    float Progress() const override { return IsDone() ? 1.0f : downloaded; }

    std::string scene;
    float downloaded = 0;
    std::shared_ptr<Engine::SceneLoadOperation> sceneLoad;
};

std::shared_ptr<Engine::AsyncOperation> InMemoryAssetBundleManager::Initialize() {
    if (_bundles.empty()) return nullptr;
    auto initialization = std::make_shared<Initialization>();
    _completions.Post([this, initialization] {
        // Set before done, so whoever sees the operation finished also finds the manager
        // available.
        _available = true;
        initialization->done = true;
    });
    return initialization;
}

std::shared_ptr<Engine::AsyncOperation> InMemoryAssetBundleManager::LoadSceneAsync(const std::string& bundle,
                                                                                   const std::string& scene) {
    const auto found = _bundles.find(bundle);
    if (!_available || found == _bundles.end() || !found->second.contains(scene) ||
        !Engine::SceneManager::IsRegistered(scene))
        return nullptr;
    _sceneLoads.emplace_back(bundle, scene);
    auto load = std::make_shared<SceneLoad>(scene);
    Download(load, 1);
    return load;
}

void InMemoryAssetBundleManager::AddBundle(const std::string& name, const std::vector<std::string>& scenes) {
    _bundles[name].insert(scenes.begin(), scenes.end());
}

void InMemoryAssetBundleManager::Download(std::shared_ptr<SceneLoad> load, int quarters) {
    _completions.Post([this, load, quarters] {
        // quarters runs from 1 to 4, giving 0.25, 0.5, 0.75 and 1; without the cast, integer
        // division would give 0 for the first three.
        load->downloaded = static_cast<float>(quarters) / 4;
        // A copy: the handler may replace itself.
        if (const auto progress = _progress) progress(load->downloaded);
        if (quarters < 4) Download(load, quarters + 1);
        else load->sceneLoad = Engine::SceneManager::LoadSceneAsync(load->scene);
    });
}

} // namespace Platform
