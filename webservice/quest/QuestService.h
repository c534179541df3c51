/*
 * Declares the quest service that sends its calls through the shared WSManager and keeps no quest
 * data of its own, so results reach the caller only through the callback.
 */
#pragma once

#include "webservice/quest/IQuestService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Quest {

class QuestService final : public IQuestService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void LoadQuestItems(WSManager::Action callback) override;
    void LoadQuestItems(const std::vector<int>& itemIds, WSManager::Action callback) override;
    void LoadBoostItems(WSManager::Action callback) override;
    void LoadBoostItems(const std::vector<int>& itemIds, WSManager::Action callback) override;
    void LoadBoostTime(WSManager::Action callback) override;
    void BuyBoostItem(int itemId, int store, const std::string& payload, WSManager::Action callback) override;
    void LoadBe2billInfo(int itemId, WSManager::Action callback) override;
    void ClaimQuestReward(int itemId, WSManager::Action callback) override;
    void LoadStatistic(WSManager::Action callback) override;

private:
    // Filled by injection through DeclareInject, not by a constructor; the calls use it without a
    // check, so injection must come before the first one.
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Quest
