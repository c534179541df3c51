#pragma once

#include "webservice/core/WSManager.h"

#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Quest {

// The quest and booster calls; each hands the parsed reply to its callback.
class IQuestService {
public:
    virtual ~IQuestService() = default;

    // A QuestList: every quest of the player.
    virtual void LoadQuestItems(WSManager::Action callback) = 0;
    // A QuestList of those quests only.
    virtual void LoadQuestItems(const std::vector<int>& itemIds, WSManager::Action callback) = 0;
    // A QuestBoostItemList: every package on offer.
    virtual void LoadBoostItems(WSManager::Action callback) = 0;
    // A QuestBoostItemList of those packages only.
    virtual void LoadBoostItems(const std::vector<int>& itemIds, WSManager::Action callback) = 0;
    // A QuestBoostTime.
    virtual void LoadBoostTime(WSManager::Action callback) = 0;
    // Text; the reply carries itemId as its forward data.
    virtual void BuyBoostItem(int itemId, int store, const std::string& payload, WSManager::Action callback) = 0;
    // A Be2bill::Be2billPaymentInfo: the web payment of the package.
    virtual void LoadBe2billInfo(int itemId, WSManager::Action callback) = 0;
    // Text; the reply carries itemId as its forward data.
    virtual void ClaimQuestReward(int itemId, WSManager::Action callback) = 0;
    // A QuestStatistic.
    virtual void LoadStatistic(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Quest
