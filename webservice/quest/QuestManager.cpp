/*
 * Keeps the player's quests, booster packages and booster time in memory, filled from service
 * replies and counted down by one-second timers in between. Load replies change the held data
 * first and raise the matching event afterwards, so listeners read the new state. A purchase runs
 * from PurchaseItem through the store to OnBuyComplete, which sends the receipt to the server;
 * once that is accepted, OnPurchased reloads the booster time and the quests. Receipts held by the
 * keeper take the same road, either from Initialize or when the store delivers a purchase late.
 * _itemId and _transactionId together mark the one purchase in progress.
 */
#include "webservice/quest/QuestManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/purchase/AppPurchase.h"
#include "core/storage/StorageManager.h"
#include "core/utils/DateTimeUtils.h"
#include "platform/base/DateTime.h"

#include <algorithm>

#include <utility>

namespace Com::Ombrix::WebService::Quest {

namespace {

// The remaining times are in seconds and a tick takes exactly one off, so a different period would
// need different decrements as well.
constexpr std::int64_t TickMs = 1000;

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

} // namespace

// The timers are only set up here; StartTimer is called once a reply brings something to count
// down. Their callbacks hold this manager's address, so it must stay in place while they can fire.
QuestManager::QuestManager()
    : _boosterTimer(TickMs, 0, [this] { OnBoosterTimer(); }),
      _specialQuestTimer(TickMs, 0, [this] { OnSpecialQuestTimer(); }),
      _normalQuestTimer(TickMs, 0, [this] { OnNormalQuestTimer(); }) {}

void QuestManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&QuestManager::_service); }

void QuestManager::Initialize() {
    LoadBoostTime();
    LoadQuestItems();
    Subscribe();
    SendKept();
}

// Leaves the manager ready for another Initialize, which subscribes anew and loads the quests
// again.
void QuestManager::Dispose() {
    _keeper.EndSession();
    // The stopwatch timers run on through a disconnect unless stopped here.
    _boosterTimer.ResetTimer();
    _specialQuestTimer.ResetTimer();
    _normalQuestTimer.ResetTimer();
    _specialQuest.reset();
    _quests.clear();
    _boostItems.clear();
    Unsubscribe();
}

void QuestManager::Subscribe() {
    // A second start without a dispose between must not answer every event twice.
    Unsubscribe();
    if (auto* appPurchase = Payment::AppPurchase::Instance()) {
        appPurchase->BuyCompleteHandler.Add(this, &QuestManager::OnBuyComplete);
        appPurchase->BuyCancelHandler.Add(this, &QuestManager::OnBuyCancel);
        _appPurchase = appPurchase;
    }
}

// Removes the handlers from the very object they were added to, remembered in _appPurchase, even
// if Instance() would return another one by now. Calling it without a subscription does nothing.
void QuestManager::Unsubscribe() {
    if (auto* appPurchase = _appPurchase.Get()) {
        appPurchase->BuyCompleteHandler.Remove(this, &QuestManager::OnBuyComplete);
        appPurchase->BuyCancelHandler.Remove(this, &QuestManager::OnBuyCancel);
    }
    _appPurchase = nullptr;
}

bool QuestManager::HasOpenQuestToday() const {
    const std::string text = Storage::StorageManager::Load(Storage::StorageKey::LastTimeOpenQuest, "");
    if (text.empty()) return false;
    // A value that does not read back counts as never opened.
    const auto opened = Base::DateTime::ParseExact(text, Base::DateTime::InvariantFormat);
    // Only the dates are compared, and a recorded date ahead of the clock counts too. Opened on
    // the 5th at 23:50, this is true at 23:59 and false at 00:01 on the 6th.
    return opened && Utils::DateTimeUtils::Now().Date() <= opened->Date();
}

void QuestManager::SetHasOpenQuestToday(bool) {
    Storage::StorageManager::Save(Storage::StorageKey::LastTimeOpenQuest,
                                  Utils::DateTimeUtils::Now().ToString(Base::DateTime::InvariantFormat));
}

void QuestManager::Reload() { LoadQuestItems(); }

void QuestManager::LoadQuestItems() {
    // The event is raised for a failed reply as well, so a listener waiting for the load is told
    // either way; the quests held before then stay untouched.
    _service->LoadQuestItems([this](const Response& response) {
        if (const auto* list = response.DataAs<QuestList>(); response.Code == ResponseCode::Ok && list) {
            _quests.clear();
            _specialQuest.reset();
            bool specialTaken = false;
            for (const Quest& quest : list->Items) {
                // The first special quest is held apart, and whatever follows it joins the list.
                // Display types 0, 1, 1, 0 make the second quest the special one and put the
                // first, third and fourth into _quests.
                if (quest.DisplayType == QuestItemDisplayType::Normal || specialTaken) {
                    _quests.push_back(quest);
                } else if (quest.DisplayType == QuestItemDisplayType::Special) {
                    _specialQuest = quest;
                    specialTaken = true;
                    _specialQuestTimer.StartTimer();
                }
            }
            if (!_quests.empty()) _normalQuestTimer.StartTimer();
        }
        QuestLoadedHandler.Raise(this);
    });
}

// Adds to what is held instead of replacing it: normal quests go to the end of the list, while a
// special one takes the place of the current one. A failed reply changes nothing and raises no
// event.
void QuestManager::OnEnabled(const std::vector<int>& itemIds) {
    if (itemIds.empty()) return;
    _service->LoadQuestItems(itemIds, [this](const Response& response) {
        const auto* list = response.DataAs<QuestList>();
        if (response.Code != ResponseCode::Ok || !list) return;
        for (const Quest& quest : list->Items) {
            if (quest.DisplayType == QuestItemDisplayType::Special) {
                _specialQuest = quest;
                _specialQuestTimer.StartTimer();
            } else if (quest.DisplayType == QuestItemDisplayType::Normal) {
                _quests.push_back(quest);
            }
        }
        if (!_quests.empty()) _normalQuestTimer.StartTimer();
        QuestEnabledHandler.Raise(this);
    });
}

void QuestManager::OnDisabled(const std::vector<int>& itemIds) {
    if (itemIds.empty()) return;
    std::erase_if(_quests, [&](const Quest& quest) { return Contains(itemIds, quest.Id); });
    if (_specialQuest && Contains(itemIds, _specialQuest->Id)) _specialQuest.reset();
    // The countdowns stop themselves on their next tick when nothing is left.
    QuestDisabledHandler.Raise(this);
}

void QuestManager::OnNormalQuestTimer() {
    if (_quests.empty()) {
        _normalQuestTimer.ResetTimer();
        return;
    }
    // Claimed quests too, and below zero: the server's next answer corrects them.
    for (Quest& quest : _quests) quest.UpdateRemainTime();
    // front() is valid because the empty list has returned above. With 10 and 50 seconds left
    // before the tick, listeners receive 9.
    NormalQuestRemainTimeUpdatedHandler.Raise(this, RemainTimeUpdateArgs{_quests.front().RemainTime});
}

void QuestManager::OnSpecialQuestTimer() {
    if (!_specialQuest) {
        _specialQuestTimer.ResetTimer();
        return;
    }
    _specialQuest->UpdateRemainTime();
    SpecialQuestRemainTimeUpdatedHandler.Raise(this, RemainTimeUpdateArgs{_specialQuest->RemainTime});
}

void QuestManager::OnBoosterTimer() {
    // Expiry is handled one tick after the count reaches zero: from 2 the ticks give 1, then 0,
    // and the third one stops the timer and reloads. The event below is raised in either case.
    if (_boostRemainTime <= 0) {
        // The booster has run out: the quests lose their boost and the packages are on offer again.
        _boosterTimer.ResetTimer();
        LoadQuestItems();
        LoadBoostItems();
    } else {
        --_boostRemainTime;
    }
    RemainTimeUpdateHandler.Raise(this);
}

void QuestManager::LoadBoostTime() {
    _service->LoadBoostTime([this](const Response& response) {
        if (const auto* time = response.DataAs<QuestBoostTime>(); response.Code == ResponseCode::Ok && time) {
            _boostRemainTime = time->RemainTime;
            _boosterTimer.StartTimer();
            RemainTimeUpdateHandler.Raise(this);
            return;
        }
        // Every failure marks the booster as absent, but the packages are requested only for
        // NothingFound, because another error does not tell whether a booster is running.
        _boostRemainTime = -1;
        // No booster is active: the packages are on offer.
        if (response.Code == ResponseCode::NothingFound) LoadBoostItems();
    });
}

void QuestManager::LoadBoostItems() {
    _service->LoadBoostItems([this](const Response& response) {
        const auto* list = response.DataAs<QuestBoostItemList>();
        if (response.Code != ResponseCode::Ok || !list) return;
        _boostItems = list->Items;
        std::vector<std::string> packageIds;
        for (const auto& item : _boostItems) packageIds.push_back(item.PackageId);
        // The ids are handed over before the event, so a listener that reacts to the new list
        // finds its packages already passed to the store side.
        Payment::AppPurchase::Offer(packageIds);
        BoostItemLoadedHandler.Raise(this);
    });
}

void QuestManager::OnEnabledBoost(const std::vector<int>& itemIds) {
    if (itemIds.empty() || _boostRemainTime != -1) return;
    _service->LoadBoostItems(itemIds, [this](const Response& response) {
        const auto* list = response.DataAs<QuestBoostItemList>();
        if (response.Code != ResponseCode::Ok || !list) return;
        // Appended in reply order, so the packages already listed keep their places.
        _boostItems.insert(_boostItems.end(), list->Items.begin(), list->Items.end());
        QuestBoostItemEnabledHandler.Raise(this);
    });
}

// Works during an active booster too, unlike OnEnabledBoost, since removing a package needs no
// request.
void QuestManager::OnDisabledBoost(const std::vector<int>& itemIds) {
    if (itemIds.empty()) return;
    std::erase_if(_boostItems, [&](const QuestBoostItem& item) { return Contains(itemIds, item.Id); });
    QuestBoostItemDisabledHandler.Raise(this);
}

// The reward is marked as claimed only after the server accepts; a refusal leaves the quest as it
// was and raises nothing. The quest stays in its list with HasRewarded set, so no reload is needed
// to show the claim.
void QuestManager::ClaimReward(int itemId) {
    _service->ClaimQuestReward(itemId, [this](const Response& response) {
        if (response.Code != ResponseCode::Ok) return;
        // The id comes back with the reply as forward data; if it is absent, 0 is used. The event
        // below is raised even when neither the list nor the special quest matches, for example
        // after a push removed the quest meanwhile.
        const int id = response.ForwardData.Get<int>().value_or(0);
        const auto quest = std::find_if(_quests.begin(), _quests.end(), [id](const Quest& q) { return q.Id == id; });
        if (quest != _quests.end()) {
            Helper::AnalyticsHelper::Instance().TrackDailyQuestComplete(quest->Id, quest->Reward);
            quest->ClaimReward();
        }
        if (_specialQuest && _specialQuest->Id == id) {
            Helper::AnalyticsHelper::Instance().TrackWeeklyQuestComplete(_specialQuest->Id, _specialQuest->Reward);
            _specialQuest->ClaimReward();
        }
        ClaimRewardHandler.Raise(this, ClaimRewardArgs{id});
    });
}

void QuestManager::ClaimSpecialQuestReward() {
    if (_specialQuest) ClaimReward(_specialQuest->Id);
}

// The pointer leads into _boostItems, so it holds only until that list is next changed; use it at
// once and do not store it.
const QuestBoostItem* QuestManager::FindBoostItem(int itemId) const {
    const auto found = std::find_if(_boostItems.begin(), _boostItems.end(),
                                    [itemId](const QuestBoostItem& item) { return item.Id == itemId; });
    return found == _boostItems.end() ? nullptr : &*found;
}

void QuestManager::PurchaseItem(int itemId) {
    Helper::AnalyticsHelper::Instance().TrackOpenPremium(itemId);
    // An unknown package leaves a purchase already pending as it is, so that the store's answer to
    // it is still sent for the package it was bought for.
    const QuestBoostItem* item = FindBoostItem(itemId);
    if (!item) {
        PaymentFailedHandler.Raise(this);
        return;
    }
    _itemId = itemId;
    // -1 when it cannot start: no store answer follows, so the failure is told here.
    auto* appPurchase = Payment::AppPurchase::Instance();
    _transactionId = appPurchase ? _keeper.Buy(item->PackageId, _itemId) : -1;
    if (_transactionId == -1) {
        // Otherwise _itemId would still name a package as pending although no purchase was
        // started.
        _itemId = -1;
        PaymentFailedHandler.Raise(this);
    }
}

void QuestManager::OnBuyComplete(const void*, const Payment::PurchaseCompletedArgs& e) {
    // Both tests are needed. If transaction 7 was started for package 12, its first completion
    // sends the receipt for 12 and sets _itemId to -1; a repeated completion of 7 then fails the
    // second test and is looked up in the keeper instead.
    if (e.TransactionId() == _transactionId && _itemId > 0) {
        const int itemId = std::exchange(_itemId, -1);
        SendReceipt(e.Payload(), itemId, _keeper.Claim(e, true));
        return;
    }
    // A purchase of an earlier run or sign-in, delivered again by the store.
    if (const auto kept = _keeper.Claim(e, false)) SendReceipt(kept->Receipt, kept->ItemId, kept);
}

// Kept receipts use the same path as fresh ones, so their replies also reach the keeper and raise
// the purchase events, without PurchaseItem having been called in this session.
void QuestManager::SendKept() {
    for (const auto& kept : _keeper.ClaimKept()) SendReceipt(kept.Receipt, kept.ItemId, kept);
}

// payload must not refer into entry: entry is moved into the callback within the same call that
// passes payload on by reference. The callers pass the text of their own object and a separate
// copy of the entry.
void QuestManager::SendReceipt(const std::string& payload, int itemId, std::optional<Payment::JournalEntry> entry) {
    _service->BuyBoostItem(itemId, Core::GlobalManager::PublishStore, payload,
                           [this, entry = std::move(entry)](const Response& response) { OnPurchased(response, entry); });
}

// Clearing _itemId is what ends the pending purchase; _transactionId keeps its old value, and
// OnBuyComplete accepts it only together with a positive _itemId.
void QuestManager::OnBuyCancel(const void*, const Payment::PurchaseCancelledArgs& e) {
    if (e.TransactionId() != _transactionId) return;
    _itemId = -1;
    PaymentFailedHandler.Raise(this);
}

void QuestManager::OnPurchased(const Response& response, const std::optional<Payment::JournalEntry>& entry) {
    // Told before the code is examined, so that the keeper learns of a refusal as well as of a
    // success.
    if (entry) _keeper.Answered(*entry, static_cast<int>(response.Code));
    // A receipt the server did not take bought nothing.
    if (response.Code != ResponseCode::Ok) {
        PaymentFailedHandler.Raise(this);
        return;
    }
    PurchasedItemHandler.Raise(this);
    // Tracking needs the package's price and so is skipped when the package is no longer listed or
    // the reply carries no id; the reloads below run regardless.
    if (const auto* item = FindBoostItem(response.ForwardData.Get<int>().value_or(0)))
        Helper::AnalyticsHelper::Instance().TrackBuyCompletePremium(item->Id, item->PackageId, item->Price);
    // The boosted quests and the new countdown.
    LoadBoostTime();
    LoadQuestItems();
}

} // namespace Com::Ombrix::WebService::Quest
