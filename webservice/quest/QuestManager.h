#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/quest/IQuestService.h"
#include "webservice/quest/QuestRecords.h"

#include "core/di/Inject.h"
#include "core/purchase/PurchaseJournal.h"
#include "core/timer/TimerManagerX.h"
#include "platform/base/Event.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Com::Ombrix::Payment {
class AppPurchase;
class PurchaseCompletedArgs;
class PurchaseCancelledArgs;
}

namespace Com::Ombrix::WebService::Quest {

// The player's quests and quest boosters, counted down here once a second between server answers,
// the claim of a finished quest's reward and the store purchase of a booster. Fresh quests come
// from the server's pushes, the booster's expiry, the home scene and the quest view; the chips of
// a claim arrive through the credit push.
class QuestManager final : public IWSModule, public Core::IInjectable {
public:
    // Each raised with the manager as sender.
    // Every answer to the full quest load, whatever its code.
    Base::Event<> QuestLoadedHandler;
    Base::Event<> QuestEnabledHandler;
    Base::Event<> QuestDisabledHandler;
    // Each tick, with the first normal quest's time.
    Base::Event<RemainTimeUpdateArgs> NormalQuestRemainTimeUpdatedHandler;
    Base::Event<RemainTimeUpdateArgs> SpecialQuestRemainTimeUpdatedHandler;
    // Each booster tick, and when the booster time has loaded.
    Base::Event<> RemainTimeUpdateHandler;
    // The whole package list was replaced.
    Base::Event<> BoostItemLoadedHandler;
    Base::Event<> QuestBoostItemEnabledHandler;
    Base::Event<> QuestBoostItemDisabledHandler;
    // The server answered the booster purchase, whatever its code.
    Base::Event<> PurchasedItemHandler;
    // The booster purchase ended without success: it could not start, the store cancelled it or
    // the server refused its receipt.
    Base::Event<> PaymentFailedHandler;
    Base::Event<ClaimRewardArgs> ClaimRewardHandler;

    QuestManager();

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    // The booster time, then the quests, then listens to the store answers.
    void Initialize() override;
    // Drops the quests and packages, stops the countdowns and stops listening to the store; the
    // booster time, the pending purchase and the subscribers stay.
    void Dispose() override;

    // Copies: the special quest is never among the normal ones.
    std::vector<Quest> Quests() const { return _quests; }
    const std::optional<Quest>& SpecialQuest() const { return _specialQuest; }
    std::vector<QuestBoostItem> BoostItems() const { return _boostItems; }
    // Seconds left of the active booster; -1 when the server says none is active.
    std::int64_t BoostRemainTime() const { return _boostRemainTime; }
    void SetBoostRemainTime(std::int64_t value) { _boostRemainTime = value; }

    // Whether the quests were opened today, as last recorded on the device; setting it records now,
    // whatever the value.
    bool HasOpenQuestToday() const;
    void SetHasOpenQuestToday(bool);

    // Every quest again.
    void Reload();
    void ClaimReward(int itemId);
    // Nothing without a special quest.
    void ClaimSpecialQuestReward();
    // Nothing starts for a package that is not on offer; a purchase that cannot start fails at once.
    void PurchaseItem(int itemId);

    // The server's pushes; each does nothing for an empty list.
    void OnEnabled(const std::vector<int>& itemIds);
    void OnDisabled(const std::vector<int>& itemIds);
    // Fetched only while no booster is active.
    void OnEnabledBoost(const std::vector<int>& itemIds);
    void OnDisabledBoost(const std::vector<int>& itemIds);

private:
    // The store's answers to a purchase, as every purchasing module hears them; only this module's
    // own transaction is acted on.
    void OnBuyComplete(const void* sender, const Payment::PurchaseCompletedArgs& e);
    void OnBuyCancel(const void* sender, const Payment::PurchaseCancelledArgs& e);
    void Subscribe();
    void Unsubscribe();

    void LoadQuestItems();
    void LoadBoostItems();
    void LoadBoostTime();
    void OnNormalQuestTimer();
    void OnSpecialQuestTimer();
    void OnBoosterTimer();
    // entry: the journal entry of the receipt, none for a purchase the journal does not hold.
    void OnPurchased(const Response& response, const std::optional<Payment::JournalEntry>& entry);
    void SendReceipt(const std::string& payload, int itemId, std::optional<Payment::JournalEntry> entry);
    // After a sign-in: the receipts of the account still to be taken.
    void SendKept();
    const QuestBoostItem* FindBoostItem(int itemId) const;

    std::shared_ptr<IQuestService> _service;
    std::vector<Quest> _quests;
    std::optional<Quest> _specialQuest;
    std::vector<QuestBoostItem> _boostItems;
    std::int64_t _boostRemainTime = 0;
    // 0 or less: no purchase pending.
    int _itemId = 0;
    int _transactionId = 0;
    // The purchases whose receipt the server has not taken yet.
    Payment::PurchaseKeeper _keeper{"Quest"};
    Helper::TimerManagerX::TimerX _boosterTimer;
    Helper::TimerManagerX::TimerX _specialQuestTimer;
    Helper::TimerManagerX::TimerX _normalQuestTimer;

    Engine::Ref<Payment::AppPurchase> _appPurchase;
};

} // namespace Com::Ombrix::WebService::Quest
