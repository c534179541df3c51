/*
 * Turns each arena call into one WSManager request made of a path, its fields, a method and the
 * content type that names the record for the reply. Ids, Variant and ArenaPath build the recurring
 * parts. Replies are not looked at here: the callback is moved into the request, and judging the
 * response is left to its owner. Where a reply does not say which arena or variant it belongs to,
 * that id travels along as ForwardData.
 */
#include "webservice/arena/ArenaService.h"

#include "webservice/arena/ArenaRecords.h"

#include "core/di/Container.h"
#include "core/utils/ArrayUtils.h"

#include <string>

namespace Com::Ombrix::WebService::Arena {

namespace {

// An empty list differs from an absent one: it still adds the field. The ids 3 and 5 are sent as
// "3,5".
RequestData Ids(const char* name, const std::optional<std::vector<int>>& ids) {
    RequestData fields;
    if (ids) fields.AddField(name, Utils::ArrayUtils::Join(*ids, ','));
    return fields;
}

RequestData Variant(int variantId) {
    RequestData fields;
    fields.AddField("variantId", variantId);
    return fields;
}

// The tail brings its own leading slash: 12 with "/join" gives "arena/12/join".
std::string ArenaPath(int arenaId, const char* tail) { return "arena/" + std::to_string(arenaId) + tail; }

} // namespace

void ArenaService::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&ArenaService::_wsManager); }

void ArenaService::LoadArena(const std::optional<std::vector<int>>& arenaIds, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<ArenaItemList>(), "arena/item", Ids("arenaIds", arenaIds));
}

void ArenaService::JoinArena(int arenaId, WSManager::Action callback) {
    // The empty braces stand for no fields; they hold the place so that the method can follow.
    _wsManager->Load(std::move(callback), ContentType::Text(), ArenaPath(arenaId, "/join"), {}, "PUT");
}

void ArenaService::ClaimRewardArena(int arenaId, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Text(), ArenaPath(arenaId, "/reward"), {}, "PUT");
}

// The ids called typeIds here are sent as variant ids.
void ArenaService::LoadArenaRanks(const std::optional<std::vector<int>>& typeIds, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<ArenaRankDict>(), "arena/rank/variant",
                     Ids("variantIds", typeIds));
}

void ArenaService::LoadArenaAccounts(const std::optional<std::vector<int>>& arenaIds, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<ArenaAccountList>(), "arena/account/stats",
                     Ids("arenaIds", arenaIds));
}

// Same path and record as the overload with ids, but without the arenaIds field.
void ArenaService::LoadArenaAccounts(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<ArenaAccountList>(), "arena/account/stats");
}

void ArenaService::LoadArenaStatistics(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<ArenaStatisticList>(), "arena/stats");
}

// Only the variant id is sent to the server. The arena id goes into the forward data, since the
// record in the reply has none, and "GET" is written out because the forward data comes after the
// method.
void ArenaService::LoadLastSeasonStatistics(int arenaId, int variantId, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<ArenaStatisticsAccount>(), "arena/stats/account/last",
                     Variant(variantId), "GET", ForwardData(arenaId));
}

void ArenaService::LoadLastSeasonMaster(int variantId, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<ArenaStatisticsAccountList>(), "arena/stats/last/top",
                     Variant(variantId));
}

void ArenaService::LoadLeaderboard(int variantId, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<ArenaRankList>(), "arena/rank", Variant(variantId));
}

// Gives the same record as LoadLeaderboard and differs only in its path.
void ArenaService::LoadSeasonMaster(int variantId, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<ArenaRankList>(), "arena/rank/top", Variant(variantId));
}

// For variant 4 and the accounts 11 and 12 the path is "arena/rank/variant/4/medal" and the field
// "11,12". The variant is forwarded too, because the returned rows hold only an account and its
// medal.
void ArenaService::LoadMedalAccount(int variantId, const std::vector<int>& accountIds, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("accountIds", Utils::ArrayUtils::Join(accountIds, ','));
    _wsManager->Load(std::move(callback), ContentType::Of<ArenaMedalAccountList>(),
                     "arena/rank/variant/" + std::to_string(variantId) + "/medal", std::move(fields), "GET",
                     ForwardData(variantId));
}

// The medals carry an image and a rank but no arena, hence the forwarded id.
void ArenaService::LoadMedal(int arenaId, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<ArenaMedalList>(), ArenaPath(arenaId, "/medal/rank"), {},
                     "GET", ForwardData(arenaId));
}

void ArenaService::LoadAccountStatistics(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<ArenaAccountStatistics>(), "arena/stats/account");
}

} // namespace Com::Ombrix::WebService::Arena
