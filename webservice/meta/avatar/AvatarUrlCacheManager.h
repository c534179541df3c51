#pragma once

#include "webservice/core/WSManager.h"

#include "core/timer/TimerManager.h"
#include "platform/base/Event.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Com::Ombrix::WebService::Avatar::Cache {

struct AvatarLoadedArgs : Base::EventArgs {
    AvatarLoadedArgs(int accountId, std::string url) : AccountId(accountId), Url(std::move(url)) {}
    int AccountId;
    // The picture's path on the image host; may be empty.
    std::string Url;
};

// Asks the server for the pictures of some accounts; the reply is an AvatarPlayerList.
using GetAvatarHandler = std::function<void(const std::vector<int>& accountIds, WSManager::Action callback)>;

// The picture paths of other players' avatars. Questions it cannot answer at once are queued, each
// account once, and sent in batches once a second of game time while it runs; every answer goes to
// all listeners of AvatarLoadedHandler, each picking its own account. It keeps the last answers.
class AvatarUrlCacheManager final {
public:
    static constexpr int LOAD_AVATAR_LIMIT = 20;
    static constexpr int MAX_AVATAR_CACHE = 50;

    // Raised with the cache as sender, at once for a cached account, else per account of a reply.
    Base::Event<AvatarLoadedArgs> AvatarLoadedHandler;

    explicit AvatarUrlCacheManager(GetAvatarHandler getAvatarHandler);
    AvatarUrlCacheManager(const AvatarUrlCacheManager&) = delete;
    AvatarUrlCacheManager& operator=(const AvatarUrlCacheManager&) = delete;

    // Starts serving the queue.
    void Initialize();
    // Drops the waiting questions and stops; the answers stay cached.
    void Dispose();

    void GetAvatarUrl(int accountId);

private:
    void SendBatch();
    void OnAvatarsLoaded(const Response& response);
    void AddCache(int accountId, const std::string& url);

    std::unordered_map<int, std::string> _cachedAvatarUrl;
    // The cached accounts, oldest first: the order in which they are dropped.
    std::vector<int> _cachedAvatarUrlKey;
    // Waiting to be asked for, in the order of the questions.
    std::vector<int> _accountIds;
    GetAvatarHandler _getAvatarHandler;
    Helper::TimerManager::Timer _timerUpdate;
};

} // namespace Com::Ombrix::WebService::Avatar::Cache
