#pragma once

#include "webservice/image/DownloadedImageArgs.h"
#include "webservice/image/TextureRef.h"

#include "core/task/ParallelTaskCollection.h"
#include "platform/base/Enumerator.h"
#include "platform/base/Event.h"

#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Com::Ombrix::WebService::Image {

// Fetches pictures by URL for the whole application: from memory when a view holds the picture,
// else from the disk cache (one PNG per URL, named by the MD5 of the URL, under "image" in the data
// folder), else by download. A URL is fetched at most once at a time, and every picture that
// becomes available is announced to every listener, which picks its own by URL or token.
class LoadImageHelper final {
public:
    // A download that hangs would hold up every later picture, so it fails after this.
    static constexpr double DownloadTimeout = 30;
    // A longer picture fails as a whole rather than filling the memory.
    static inline std::size_t MaxPictureBytes = 4 * 1024 * 1024;

    Base::Event<DownloadedImageArgs> DownloadImageHandler;
    // A fetch that failed, with its URL and the token of the call that started it and no picture:
    // a view that shows a spinner meanwhile can give up waiting.
    Base::Event<DownloadedImageArgs> DownloadFailedHandler;

    // The live helper: the last one made, until it goes.
    static LoadImageHelper* Instance() { return _instance; }

    LoadImageHelper();
    ~LoadImageHelper();
    LoadImageHelper(const LoadImageHelper&) = delete;
    LoadImageHelper& operator=(const LoadImageHelper&) = delete;

    // `cache`: read the disk cache when it holds the URL, and write downloaded pictures to it. A
    // picture in memory is announced during the call. A fetch that fails announces no picture, only
    // its failure.
    static void Load(const std::string& url, std::any token, bool cache);

    // The endless task, stepped once per frame. Fetches queued while a batch runs wait for all of it.
    Base::Enumerator Process();

private:
    static inline LoadImageHelper* _instance = nullptr;

    void LoadTexture(const std::string& url, std::any token, bool cache);
    // Reads `source` (the URL, or the path of the cached file when `fromCache`) and decodes it.
    Base::Enumerator Fetch(std::string source, bool fromCache, std::string url, std::any token, bool writeCache);
    void OnDownloadTexture(std::shared_ptr<Engine::Texture> texture, const std::string& url, const std::any& token);
    void OnTextureFree(int cacheId);
    // Raises the event, then frees the picture when no listener took it.
    void Announce(const std::shared_ptr<TextureRef>& textureRef, const std::any& token, const std::string& url);

    std::unordered_map<int, std::shared_ptr<TextureRef>> _memoryCache;
    // An id, once given to a URL, stays for the application's life.
    std::unordered_map<std::string, int> _cacheIds;
    int _cacheIdIncreament = 0;
    std::vector<Base::EnumeratorPtr> _tasks;
    std::unordered_set<int> _processingQueue;
    Core::ParallelTaskCollection _taskCollections;
};

} // namespace Com::Ombrix::WebService::Image
