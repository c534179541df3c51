/*
 * Turns picture URLs into shared textures. Load goes through the live instance to LoadTexture,
 * which answers from memory at once or queues a Fetch coroutine that reads the disk copy or the
 * network. Queued fetches run only while Process is stepped; each waits for its request, then for
 * the decoding on the worker, and ends in OnDownloadTexture, which raises the success or the
 * failure event. The memory cache and the set of running fetches share one id per URL and size.
 */
#include "webservice/image/LoadImageHelper.h"

#include "core/task/YieldInstructionEnumerator.h"
#include "core/utils/FileUtils.h"
#include "core/systemutility/Console.h"
#include "platform/engine/WorkerThread.h"
#include "platform/net/WebRequest.h"
#include "webservice/image/PictureJob.h"

#include <fmt/format.h>

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace Com::Ombrix::WebService::Image {

using Utils::FileUtils;

LoadImageHelper::LoadImageHelper() : LoadImageHelper(std::make_shared<Engine::WorkerThread>()) {}

LoadImageHelper::LoadImageHelper(std::shared_ptr<Engine::Worker> worker) : _worker(std::move(worker)) {
    _instance = this;
}

LoadImageHelper::~LoadImageHelper() {
    // Only the current instance clears the pointer: when A is made, then B, the end of A leaves B
    // in place.
    if (_instance == this) _instance = nullptr;
}

void LoadImageHelper::Load(const std::string& url, std::any token, bool cache, int width, int height) {
    if (!_instance) throw std::logic_error("LoadImageHelper does not exist");
    _instance->LoadTexture({url, width, height}, std::move(token), cache);
}

// The size is part of the key, so "u 64x64" and "u 128x128" get separate ids, textures and
// fetches.
std::string LoadImageHelper::Asked::Key() const { return fmt::format("{0} {1}x{2}", url, width, height); }

Base::Enumerator LoadImageHelper::Process() {
    while (true) {
        _taskCollections.MoveNext();
        if (!_taskCollections.isRunning()) {
            _taskCollections.Clear();
            if (_tasks.empty()) _taskCollections.Reset();
            // The exchange empties the queue before the loop, so each task joins exactly one batch
            // and later calls to LoadTexture fill a fresh queue.
            for (auto& task : std::exchange(_tasks, {})) _taskCollections.Add(std::move(task));
        }
        co_yield nullptr;
    }
}

void LoadImageHelper::LoadTexture(Asked asked, std::any token, bool cache) {
    // The counter moves only when the key is new: the first key gets 1, asking for it again finds
    // 1, and the next new key gets 2. Ids are thus never negative, which TextureRef relies on,
    // since it marks a freed picture with -1.
    auto [entry, isNew] = _cacheIds.try_emplace(asked.Key(), _cacheIdIncreament + 1);
    if (isNew) ++_cacheIdIncreament;
    const int cacheId = entry->second;

    if (const auto found = _memoryCache.find(cacheId); found != _memoryCache.end()) {
        // A copy, not a reference into the map: Announce may free the picture, and OnTextureFree
        // then erases this very entry.
        const auto textureRef = found->second;
        Announce(textureRef, token, asked.url);
        return;
    }
    // The fetch under way announces the picture, with the token of the call that started it.
    if (!_processingQueue.insert(cacheId).second) return;

    const std::string fileName = FileUtils::GetCacheId(asked.url);
    if (cache && FileUtils::IsCacheExist(fileName))
        _tasks.push_back(
            Fetch(FileUtils::GetCachePath(fileName), true, std::move(asked), std::move(token), false).Share());
    else {
        // Copied beforehand because the same call moves `asked` away, and the order in which
        // arguments are initialized is not fixed.
        std::string source = asked.url;
        _tasks.push_back(Fetch(std::move(source), false, std::move(asked), std::move(token), cache).Share());
    }
}

Base::Enumerator LoadImageHelper::Fetch(std::string source, bool fromCache, Asked asked, std::any token,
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
        const auto body = request->Bytes();
        // The job gets its own copy of the body, so the request can be dropped before the decoding
        // starts.
        auto job = std::make_shared<PictureJob>(std::vector<std::uint8_t>(body.begin(), body.end()), asked.width,
                                                asked.height);
        request.reset();
        // The lambda shares ownership of the job, which therefore outlives this coroutine if the
        // worker is still busy with it. Only Run belongs on the worker; the maps and events of
        // this class have no lock.
        _worker->Post([job] { job->Run(); });
        co_yield std::make_shared<Core::YieldInstructionEnumerator>(job);

        // A body that does not decode is a failed fetch: it is neither shown nor cached.
        if (auto image = job->TakeImage()) {
            texture = std::make_shared<Engine::Texture>(std::move(*image));
            if (writeCache) CacheFile(asked.url, job->TakeBytes());
        } else {
            SystemUtility::Console::LogWarning(fmt::format("A picture of {0} bytes from {1} did not decode",
                                                           job->ByteCount(), source.substr(0, source.find('?'))));
        }
    }
    OnDownloadTexture(std::move(texture), asked, token);
}

void LoadImageHelper::OnDownloadTexture(std::shared_ptr<Engine::Texture> texture, const Asked& asked,
                                        const std::any& token) {
    const int cacheId = _cacheIds.at(asked.Key());
    // Cleared before any event is raised, so a listener that calls Load again for a failed picture
    // starts a new fetch instead of being taken for a duplicate.
    _processingQueue.erase(cacheId);
    if (!texture) {
        DownloadFailedHandler.Raise(this, DownloadedImageArgs{nullptr, token, asked.url});
        return;
    }

    texture->SetFilterMode(Engine::FilterMode::Trilinear);
    texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    auto& textureRef = _memoryCache[cacheId];
    // A picture already in memory under this id wins, as views may hold it; the texture just made
    // is destroyed.
    if (textureRef) texture->Destroy();
    else textureRef = std::make_shared<TextureRef>(cacheId, std::move(texture), [this](int id) { OnTextureFree(id); });
    // Keeps the picture alive through Announce, which can erase the map entry that `textureRef`
    // refers to.
    const auto held = textureRef;
    Announce(held, token, asked.url);
}

void LoadImageHelper::CacheFile(const std::string& url, const std::vector<std::uint8_t>& bytes) {
    try {
        FileUtils::CacheImage(FileUtils::GetCacheId(url), bytes);
    } catch (const std::runtime_error&) {
        // Without a disk copy the picture is downloaded again next time; it is shown all the same.
    }
}

// Only the texture goes; the id stays in _cacheIds, so a later Load fetches the picture again
// under the same number.
void LoadImageHelper::OnTextureFree(int cacheId) { _memoryCache.erase(cacheId); }

void LoadImageHelper::Announce(const std::shared_ptr<TextureRef>& textureRef, const std::any& token,
                               const std::string& url) {
    DownloadImageHandler.Raise(this, DownloadedImageArgs{textureRef, token, url});
    textureRef->CheckUnusedRef();
}

} // namespace Com::Ombrix::WebService::Image
