#pragma once

#include "platform/engine/AsyncOperation.h"
#include "platform/services/CompletionQueue.h"
#include "platform/services/Service.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// Downloadable asset bundles, from which a scene can be loaded.
class AssetBundleManager : public Service<AssetBundleManager> {
public:
    virtual ~AssetBundleManager() = default;

    virtual void SetBaseUrl(const std::string& url) = 0;
    // Null when there is nothing to wait for.
    virtual std::shared_ptr<Engine::AsyncOperation> Initialize() = 0;
    // Whether initialisation brought the manager up, so that it can serve bundles.
    virtual bool IsAvailable() const = 0;
    // Hears the download fraction (0 to 1) of the bundle being fetched; an empty function clears it.
    virtual void SetDownloadProgressHandler(std::function<void(float)> handler) = 0;
    // Fetches the bundle, then loads the scene from it in place of the current scene. Null when the
    // manager is not available or the bundle does not hold that scene.
    virtual std::shared_ptr<Engine::AsyncOperation> LoadSceneAsync(const std::string& bundle, const std::string& scene) = 0;
};

template <> std::shared_ptr<AssetBundleManager> Service<AssetBundleManager>::MakeDefault();

// There is no bundle host: a bundle is declared with AddBundle and serves scenes of the engine's
// scene registry. Without any bundle, initialisation gives nothing and the manager stays unavailable.
// A download reports its progress in quarters, one per completion delay, then loads the scene.
class InMemoryAssetBundleManager final : public AssetBundleManager {
public:
    void SetBaseUrl(const std::string& url) override { _baseUrl = url; }
    std::shared_ptr<Engine::AsyncOperation> Initialize() override;
    bool IsAvailable() const override { return _available; }
    void SetDownloadProgressHandler(std::function<void(float)> handler) override { _progress = std::move(handler); }
    std::shared_ptr<Engine::AsyncOperation> LoadSceneAsync(const std::string& bundle, const std::string& scene) override;

    CompletionQueue& Completions() { return _completions; }
    void AddBundle(const std::string& name, const std::vector<std::string>& scenes);

    const std::string& BaseUrl() const { return _baseUrl; }
    // Bundle and scene of every load the manager started.
    const std::vector<std::pair<std::string, std::string>>& SceneLoads() const { return _sceneLoads; }

private:
    class SceneLoad;
    void Download(std::shared_ptr<SceneLoad> load, int quarters);

    CompletionQueue _completions;
    std::string _baseUrl;
    bool _available = false;
    std::function<void(float)> _progress;
    std::map<std::string, std::set<std::string>> _bundles;
    std::vector<std::pair<std::string, std::string>> _sceneLoads;
};

} // namespace Platform
