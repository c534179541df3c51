#pragma once

#include "webservice/image/DownloadedImageArgs.h"
#include "webservice/image/TextureRef.h"

#include "core/task/ParallelTaskCollection.h"
#include "platform/base/Enumerator.h"
#include "platform/base/Event.h"
#include "platform/engine/ImageDecoder.h"
#include "platform/engine/Worker.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Com::Ombrix::WebService::Image {

// Fetches pictures by URL for the whole application: from memory when a view holds the picture,
// else from the disk cache (one file per URL as it was downloaded, named by the MD5 of the URL,
// under "image" in the data folder), else by download. Pictures are decoded on a worker, scaled
// down to the size asked for, and made into textures on the main thread as the loop polls, so a
// picture costs its view's size, not its file's. A URL at one size is fetched at most once at a
// time, and every picture that becomes available is announced to every listener, which picks its
// own by URL or token.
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

    // Decodes on a thread of its own.
    LoadImageHelper();
    explicit LoadImageHelper(std::shared_ptr<Engine::Worker> worker);
    ~LoadImageHelper();
    LoadImageHelper(const LoadImageHelper&) = delete;
    LoadImageHelper& operator=(const LoadImageHelper&) = delete;

    // `cache`: read the disk cache when it holds the URL, and write downloaded pictures to it. The
    // picture is scaled down to cover width × height in pixels (see Engine::ImageDecoder), and kept
    // apart from the same URL at other sizes. A picture in memory is announced during the call. A
    // fetch that fails, or whose file does not decode, announces no picture, only its failure.
    static void Load(const std::string& url, std::any token, bool cache, int width = Engine::ImageDecoder::Unbounded,
                     int height = Engine::ImageDecoder::Unbounded);

    // The endless task, stepped once per frame. Fetches queued while a batch runs wait for all of it.
    Base::Enumerator Process();

private:
    // A picture as asked for: one texture in memory each.
    struct Asked {
        std::string url;
        int width;
        int height;
        std::string Key() const;
    };

    static inline LoadImageHelper* _instance = nullptr;

    void LoadTexture(Asked asked, std::any token, bool cache);
    // Reads `source` (the URL, or the path of the cached file when `fromCache`) and decodes it.
    Base::Enumerator Fetch(std::string source, bool fromCache, Asked asked, std::any token, bool writeCache);
    void OnDownloadTexture(std::shared_ptr<Engine::Texture> texture, const Asked& asked, const std::any& token);
    // The file as it came, so that a later view may ask it at any size.
    static void CacheFile(const std::string& url, const std::vector<std::uint8_t>& bytes);
    void OnTextureFree(int cacheId);
    // Raises the event, then frees the picture when no listener took it.
    void Announce(const std::shared_ptr<TextureRef>& textureRef, const std::any& token, const std::string& url);

    std::unordered_map<int, std::shared_ptr<TextureRef>> _memoryCache;
    // An id, once given to a URL at a size, stays for the application's life.
    std::unordered_map<std::string, int> _cacheIds;
    int _cacheIdIncreament = 0;
    std::vector<Base::EnumeratorPtr> _tasks;
    std::unordered_set<int> _processingQueue;
    Core::ParallelTaskCollection _taskCollections;
    std::shared_ptr<Engine::Worker> _worker;
};

} // namespace Com::Ombrix::WebService::Image
