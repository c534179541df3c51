#include "webservice/image/LoadImageHelper.h"

#include "core/task/YieldInstructionEnumerator.h"
#include "core/utils/FileUtils.h"
#include "platform/net/WebRequest.h"

#include <stdexcept>
#include <utility>

namespace Com::Ombrix::WebService::Image {

using Utils::FileUtils;

LoadImageHelper::LoadImageHelper() { _instance = this; }

LoadImageHelper::~LoadImageHelper() {
    if (_instance == this) _instance = nullptr;
}

void LoadImageHelper::Load(const std::string& url, std::any token, bool cache) {
    if (!_instance) throw std::logic_error("LoadImageHelper does not exist");
    _instance->LoadTexture(url, std::move(token), cache);
}

Base::Enumerator LoadImageHelper::Process() {
    while (true) {
        _taskCollections.MoveNext();
        if (!_taskCollections.isRunning()) {
            _taskCollections.Clear();
            if (_tasks.empty()) _taskCollections.Reset();
            for (auto& task : std::exchange(_tasks, {})) _taskCollections.Add(std::move(task));
        }
        co_yield nullptr;
    }
}

void LoadImageHelper::LoadTexture(const std::string& url, std::any token, bool cache) {
    auto [entry, isNew] = _cacheIds.try_emplace(url, _cacheIdIncreament + 1);
    if (isNew) ++_cacheIdIncreament;
    const int cacheId = entry->second;

    if (const auto found = _memoryCache.find(cacheId); found != _memoryCache.end()) {
        const auto textureRef = found->second;
        Announce(textureRef, token, url);
        return;
    }
    // The fetch under way announces the picture, with the token of the call that started it.
    if (!_processingQueue.insert(cacheId).second) return;

    const std::string fileName = FileUtils::GetCacheId(url);
    if (cache && FileUtils::IsCacheExist(fileName))
        _tasks.push_back(Fetch(FileUtils::GetCachePath(fileName), true, url, std::move(token), false).Share());
    else
        _tasks.push_back(Fetch(url, false, url, std::move(token), cache).Share());
}

Base::Enumerator LoadImageHelper::Fetch(std::string source, bool fromCache, std::string url, std::any token,
                                        bool writeCache) {
    using Engine::Net::WebRequest;
    auto request = fromCache ? WebRequest::File(source) : WebRequest::Get(source);
    request->SetRedirects(WebRequest::Redirects::HttpsOnly);
    request->SetMaxBytes(MaxPictureBytes);
    request->SetTimeout(DownloadTimeout);
    request->SendWebRequest();
    co_yield std::make_shared<Core::YieldInstructionEnumerator>(request);

    std::shared_ptr<Engine::Texture> texture;
    if (request->Error().empty()) {
        // A body that does not decode is a failed fetch: it is neither shown nor cached.
        auto decoded = std::make_shared<Engine::Texture>(2, 2);
        if (decoded->LoadImage(request->Bytes())) texture = std::move(decoded);
    }
    request.reset();
    if (texture && writeCache) {
        try {
            FileUtils::CacheImage(FileUtils::GetCacheId(url), *texture);
        } catch (const std::runtime_error&) {
            // Without a disk copy the picture is downloaded again next time; it is shown all the same.
        }
    }
    OnDownloadTexture(std::move(texture), url, token);
}

void LoadImageHelper::OnDownloadTexture(std::shared_ptr<Engine::Texture> texture, const std::string& url,
                                        const std::any& token) {
    const int cacheId = _cacheIds.at(url);
    _processingQueue.erase(cacheId);
    if (!texture) {
        DownloadFailedHandler.Raise(this, DownloadedImageArgs{nullptr, token, url});
        return;
    }

    texture->SetFilterMode(Engine::FilterMode::Trilinear);
    texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    auto& textureRef = _memoryCache[cacheId];
    if (textureRef) texture->Destroy();
    else textureRef = std::make_shared<TextureRef>(cacheId, std::move(texture), [this](int id) { OnTextureFree(id); });
    const auto held = textureRef;
    Announce(held, token, url);
}

void LoadImageHelper::OnTextureFree(int cacheId) { _memoryCache.erase(cacheId); }

void LoadImageHelper::Announce(const std::shared_ptr<TextureRef>& textureRef, const std::any& token,
                               const std::string& url) {
    DownloadImageHandler.Raise(this, DownloadedImageArgs{textureRef, token, url});
    textureRef->CheckUnusedRef();
}

} // namespace Com::Ombrix::WebService::Image
