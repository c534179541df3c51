/*
 * Turns each league call into one request through the shared WSManager: a path, the fields the
 * call needs and the record type its reply is parsed into. Nothing is kept between calls, so
 * results reach the caller only through the callback, which is moved into the request.
 */
#include "webservice/league/LeagueService.h"

#include "webservice/league/LeagueRecords.h"

#include "core/di/Container.h"
#include "core/utils/ArrayUtils.h"

namespace Com::Ombrix::WebService::League {

void LeagueService::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&LeagueService::_wsManager); }

void LeagueService::LoadTiers(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<LeagueMedalList>(), "league/reward/stats");
}

// Asks for several players at once and parses a list, while the overload without ids parses a
// single standing from another path.
void LeagueService::LoadMedal(const std::vector<int>& accountIds, WSManager::Action callback) {
    RequestData fields;
    // The ids travel as one comma-separated field: 4 and 9 become "4,9".
    fields.AddField("accountIds", Utils::ArrayUtils::Join(accountIds, ','));
    _wsManager->Load(std::move(callback), ContentType::Of<LeagueAccountTierList>(), "league/account/tier", std::move(fields));
}

void LeagueService::LoadMedal(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<LeagueAccountTier>(), "league/account");
}

void LeagueService::LoadConfig(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<LeagueConfig>(), "league/item");
}

void LeagueService::LoadLeaderboard(int offset, int limit, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("offset", offset);
    fields.AddField("limit", limit);
    _wsManager->Load(std::move(callback), ContentType::Of<LeaguePlayerRankList>(), "league/account/rank/division",
                     std::move(fields));
}

void LeagueService::LoadReward(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<LeagueRewardList>(), "league/reward/all");
}

void LeagueService::LoadRequiredGame(WSManager::Action callback) {
    // The payload is a bare integer, so no record type is involved.
    _wsManager->Load(std::move(callback), ContentType::Integer(), "league/account/game");
}

void LeagueService::LoadLastMedal(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<LeaguePlayerReward>(), "league/account/reward");
}

} // namespace Com::Ombrix::WebService::League
