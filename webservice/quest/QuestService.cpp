/*
 * Maps each quest and booster call to a request path and the record type its reply is parsed into,
 * and leaves the sending to WSManager. The callback is moved along untouched, so replies go to the
 * caller without passing through this class again. The two calls that change something on the
 * server name their HTTP method and attach the item id as forward data, by which the callback
 * knows what was answered.
 */
#include "webservice/quest/QuestService.h"

#include "webservice/purchase/Be2billPaymentInfo.h"
#include "webservice/quest/QuestRecords.h"

#include "core/di/Container.h"
#include "core/utils/ListUtils.h"

#include <fmt/format.h>

#include <string>

namespace Com::Ombrix::WebService::Quest {

namespace {

// Sends the ids as one comma-separated field: 3, 8 and 15 become "3,8,15". The list and the
// filtered calls share a path, so this field alone narrows the reply.
RequestData Ids(const std::vector<int>& itemIds) {
    RequestData fields;
    fields.AddField("itemIds", Utils::ListUtils::Join(itemIds, ','));
    return fields;
}

} // namespace

void QuestService::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&QuestService::_wsManager); }

void QuestService::LoadQuestItems(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<QuestList>(), "quest/game");
}

void QuestService::LoadQuestItems(const std::vector<int>& itemIds, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<QuestList>(), "quest/game", Ids(itemIds));
}

void QuestService::LoadBoostItems(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<QuestBoostItemList>(), "quest/boost");
}

void QuestService::LoadBoostItems(const std::vector<int>& itemIds, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<QuestBoostItemList>(), "quest/boost", Ids(itemIds));
}

void QuestService::LoadBoostTime(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<QuestBoostTime>(), "quest/boost/time");
}

void QuestService::LoadBe2billInfo(int itemId, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<Be2bill::Be2billPaymentInfo>(),
                     fmt::format("quest/boost/{0}/be2bill", itemId));
}

// The package is named in the path and the receipt travels in the fields: package 12 is posted to
// "quest/boost/12/buy". The id is attached once more as forward data because the reply is read as
// plain text.
void QuestService::BuyBoostItem(int itemId, int store, const std::string& payload, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("store", store);
    fields.AddField("payload", payload);
    _wsManager->Load(std::move(callback), ContentType::Text(), "quest/boost/" + std::to_string(itemId) + "/buy",
                     std::move(fields), "POST", ForwardData(itemId));
}

// The empty braces stand for no fields, as the path already names the quest: quest 5 gives
// "quest/game/5/receive".
void QuestService::ClaimQuestReward(int itemId, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Text(), "quest/game/" + std::to_string(itemId) + "/receive", {},
                     "PUT", ForwardData(itemId));
}

void QuestService::LoadStatistic(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<QuestStatistic>(), "quest/stats");
}

} // namespace Com::Ombrix::WebService::Quest
