#include "webservice/meta/avatar/AvatarUrlCacheManager.h"

#include "webservice/meta/avatar/AvatarRecords.h"

#include <algorithm>
#include <cstddef>

namespace Com::Ombrix::WebService::Avatar::Cache {

AvatarUrlCacheManager::AvatarUrlCacheManager(GetAvatarHandler getAvatarHandler)
    : _getAvatarHandler(std::move(getAvatarHandler)),
      _timerUpdate(1, 0, [this](Helper::TimerManager::Timer&) { SendBatch(); }) {}

void AvatarUrlCacheManager::Initialize() {
    // Without a timer manager (a tool run without the engine's persistent objects) nothing ticks:
    // the questions wait in the queue as they do while stopped.
    if (!Helper::TimerManager::Instance()) return;
    _timerUpdate.StartTimer();
}

void AvatarUrlCacheManager::Dispose() {
    _accountIds.clear();
    _timerUpdate.StopTimer();
    _timerUpdate.ResetTimer();
}

void AvatarUrlCacheManager::GetAvatarUrl(int accountId) {
    if (const auto cached = _cachedAvatarUrl.find(accountId); cached != _cachedAvatarUrl.end()) {
        // A copy: a listener may ask again while this one is being raised.
        const std::string url = cached->second;
        AvatarLoadedHandler.Raise(this, AvatarLoadedArgs(accountId, url));
        return;
    }
    if (std::find(_accountIds.begin(), _accountIds.end(), accountId) == _accountIds.end()) _accountIds.push_back(accountId);
}

void AvatarUrlCacheManager::SendBatch() {
    if (_accountIds.empty() || !_getAvatarHandler) return;
    const auto count = std::min<std::size_t>(_accountIds.size(), LOAD_AVATAR_LIMIT);
    std::vector<int> batch(_accountIds.begin(), _accountIds.begin() + static_cast<std::ptrdiff_t>(count));
    _accountIds.erase(_accountIds.begin(), _accountIds.begin() + static_cast<std::ptrdiff_t>(count));
    _getAvatarHandler(batch, [this](const Response& response) { OnAvatarsLoaded(response); });
}

void AvatarUrlCacheManager::OnAvatarsLoaded(const Response& response) {
    const auto* list = response.DataAs<AvatarPlayerList>();
    if (response.Code != ResponseCode::Ok || !list) return;
    for (const auto& player : list->Items) {
        AvatarLoadedHandler.Raise(this, AvatarLoadedArgs(player.AccountId, player.Image));
        AddCache(player.AccountId, player.Image);
    }
}

void AvatarUrlCacheManager::AddCache(int accountId, const std::string& url) {
    // An empty path is asked for again next time; a cached one is never replaced.
    if (url.empty() || _cachedAvatarUrl.contains(accountId)) return;
    _cachedAvatarUrlKey.push_back(accountId);
    _cachedAvatarUrl.emplace(accountId, url);
    if (_cachedAvatarUrlKey.size() > static_cast<std::size_t>(MAX_AVATAR_CACHE)) {
        _cachedAvatarUrl.erase(_cachedAvatarUrlKey.front());
        _cachedAvatarUrlKey.erase(_cachedAvatarUrlKey.begin());
    }
}

} // namespace Com::Ombrix::WebService::Avatar::Cache
