/*
 * Keeps the current offers in three holders, buys them through the store and remembers on the
 * device which shop offers were seen. Replies enter through Merge, which sorts each item into the
 * shop list, the popup list or the single special slot; the product ids then go to the store
 * before listeners are told. A purchase runs from PurchaseItem to OnBuyComplete, SendReceipt and
 * OnPurchased, and the offer leaves only once the server has accepted the receipt. Initialize
 * needs the injected service, and Dispose undoes its subscriptions and timer.
 */
#include "webservice/promotion/PromotionManager.h"

#include "webservice/credit/CreditManager.h"

#include "core/port/PopupPort.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/purchase/AppPurchase.h"
#include "core/storage/StorageManager.h"
#include "core/utils/ListUtils.h"
#include "core/utils/ParseInteger.h"
#include "platform/base/StringUtil.h"
#include "platform/base/Table.h"

#include <algorithm>
#include <utility>

namespace Com::Ombrix::WebService::Promotion {

namespace {

using Storage::StorageKey;
using Storage::StorageManager;

// Splits the stored list on reading and joins it on saving. With another character here, a stored
// "3;5" would be one piece that is no number, read as 0 and dropped by the next trim.
constexpr char SeenSeparator = ';';

// Works on const and non-const lists alike, returning the matching kind of iterator. Each element
// is dereferenced, so the lists must hold no null pointers; Merge only adds records it has just
// made.
template <class List>
auto FindById(List& list, int id) {
    return std::find_if(list.begin(), list.end(), [id](const auto& package) { return package->Id == id; });
}

// The stored seen list; a piece that is empty (or not a number) reads as 0.
std::vector<int> ParseSeen(const std::string& text) {
    std::vector<int> ids;
    for (const std::string& piece : Base::Split(text, SeenSeparator)) {
        const auto value = Utils::Detail::ParseInt64(piece);
        // The range test has to come before the narrowing: 4294967301 would otherwise turn into 5
        // and mark an unrelated offer as seen. An id of 0 counts as no offer, and
        // TrimSeenPromotions discards it.
        ids.push_back(value && std::in_range<int>(*value) ? static_cast<int>(*value) : 0);
    }
    return ids;
}

} // namespace

// Each tick takes 1 from RemainTime, which counts seconds, so another interval would change how
// fast the offers run out. The countdown itself only starts in Initialize.
PromotionManager::PromotionManager() : _checkPromotionTimer(1000, 0, [this] { OnCheckPromotion(); }) {}

void PromotionManager::DeclareInject(Core::InjectDeclaration& inject) const {
    // LoadPromotions uses the service without a null check, so the injection has to be done before
    // Initialize runs.
    inject.Private(&PromotionManager::_service);
}

// The seen list is read before the load is requested, because the reply trims that list against
// the new offers. Receipts left from earlier purchases are sent last, when the store and credit
// events are already connected.
void PromotionManager::Initialize() {
    Subscribe();
    LoadSeenPromotions();
    LoadPromotions();
    _checkPromotionTimer.StartTimer();
    SendKept();
}

// The shop and popup offers go without events, while the special offer still announces its
// removal.
void PromotionManager::Dispose() {
    _keeper.EndSession();
    ClearPromotions();
    RemoveSpecialPackage();
    _checkPromotionTimer.ResetTimer();
    Unsubscribe();
}

void PromotionManager::Subscribe() {
    // A second start without a dispose between must not answer every event twice.
    Unsubscribe();
    if (auto* appPurchase = Payment::AppPurchase::Instance()) {
        appPurchase->BuyCompleteHandler.Add(this, &PromotionManager::OnBuyComplete);
        appPurchase->BuyCancelHandler.Add(this, &PromotionManager::OnBuyCancel);
        // The instance subscribed to is remembered, so that Unsubscribe detaches from that same
        // one without asking for the current instance again.
        _appPurchase = appPurchase;
    }
    const auto& wsManager = Core::GlobalManager::wsManager();
    if (const auto credit = wsManager ? wsManager->GetModule<Credit::CreditManager>() : nullptr) {
        credit->VipStatusChangedHandler.Add(this, &PromotionManager::OnVipStatusChanged);
        // Held weakly: this subscription does not keep the credit module alive, and Unsubscribe
        // skips it once it is gone.
        _credit = credit;
    }
}

void PromotionManager::Unsubscribe() {
    if (auto* appPurchase = _appPurchase.Get()) {
        appPurchase->BuyCompleteHandler.Remove(this, &PromotionManager::OnBuyComplete);
        appPurchase->BuyCancelHandler.Remove(this, &PromotionManager::OnBuyCancel);
    }
    _appPurchase = nullptr;
    if (const auto credit = _credit.lock())
        credit->VipStatusChangedHandler.Remove(this, &PromotionManager::OnVipStatusChanged);
    _credit.reset();
}

// Loads and merging.

void PromotionManager::LoadPromotions() {
    _service->LoadPromotionItems(Core::GlobalManager::PublishStore, [this](const Response& r) { OnLoadPromotions(r); });
}

void PromotionManager::OnLoadPromotions(const Response& response) {
    const auto* list = response.DataAs<PromotionListData>();
    // A refused reply, or one without a list, changes no offer and raises no event.
    if (response.Code != ResponseCode::Ok || !list) return;
    Merge(list->Items);
    // Trimming has to follow the merge, since an id counts as current only if its offer is in the
    // shop list by now.
    TrimSeenPromotions();
    OfferToStore();
    LoadCompleteHandler.Raise(this);
}

// Merge keeps shop and popup records that are already held, so only emptying the holders first
// lets a reload bring in fresh values. A popup offer that comes back is a new record and counts as
// not yet shown.
void PromotionManager::ReloadPromotion() {
    ClearPromotions();
    RemoveSpecialPackage();
    LoadPromotions();
}

// Only adds or refreshes: a requested id that is missing from the reply leaves its held offer in
// place.
void PromotionManager::UpdatePromotion(const std::vector<int>& ids) {
    _service->LoadPromotionItems(ids, Core::GlobalManager::PublishStore,
                                 [this](const Response& r) { OnUpdatePromotions(r); });
}

void PromotionManager::OnUpdatePromotions(const Response& response) {
    const auto* list = response.DataAs<PromotionListData>();
    if (response.Code != ResponseCode::Ok || !list) return;
    Merge(list->Items);
    OfferToStore();
    UpdatePromotionHandler.Raise(this);
}

void PromotionManager::OfferToStore() const {
    std::vector<std::string> packageIds;
    for (const auto& package : _promotions) packageIds.push_back(package->PackageId);
    for (const auto& package : _popupPromotions) packageIds.push_back(package->PackageId);
    if (_specialPackage) packageIds.push_back(_specialPackage->PackageId);
    Payment::AppPurchase::Offer(packageIds);
}

// Popup items are sorted out first. An item with the popup display type but the "Special" location
// fails IsPopupPromotion and goes on to the special slot below.
void PromotionManager::Merge(const std::vector<PromotionPackage>& items) {
    for (const auto& item : items) {
        if (item.DisplayType == static_cast<int>(DisplayType::Popup) && IsPopupPromotion(item.Location)) {
            // A held popup offer keeps its record: whether it was shown, and its time.
            if (FindById(_popupPromotions, item.Id) == _popupPromotions.end())
                _popupPromotions.push_back(std::make_shared<PromotionPackage>(item));
            if (item.Location == PromotionLocation::HOME_PAGE) HomePackageAvailableHandler.Raise(this);
            continue;
        }
        // The null test must stay first, as the other two read the held record. With offer 4 held
        // at rate 50, a new copy of offer 4 replaces it at any rate and offer 7 at rate 80 takes
        // the slot, but offer 8 at rate 50 goes to the shop list, because an equal rate does not
        // win.
        if (item.Location == PromotionLocation::SPECIAL &&
            (!_specialPackage || _specialPackage->Id == item.Id || item.Rate > _specialPackage->Rate)) {
            _specialPackage = std::make_shared<PromotionPackage>(item);
            continue;
        }
        // Every other offer, a special one that lost to the held special included.
        if (FindById(_promotions, item.Id) == _promotions.end())
            _promotions.push_back(std::make_shared<PromotionPackage>(item));
    }
}

void PromotionManager::ClearPromotions() {
    _promotions.clear();
    _popupPromotions.clear();
}

// Removal and the countdown.

void PromotionManager::RemoveSpecialPackage() {
    // This copy keeps the record alive through both events, during which the offer is still held.
    // The slot is emptied only if it still has the same record, so a new special offer set by a
    // handler survives.
    const Package special = _specialPackage;
    if (!special) return;
    RemoveSpecialHandler.Raise(this);
    RemovePromotionPopupHandler.Raise(this, PromotionEventArgs{special->Id});
    if (_specialPackage == special) _specialPackage.reset();
}

// Looks in the shop list, then the popup list, then the special slot, and stops at the first
// match; an unknown id raises nothing. List entries are erased before their event, so handlers no
// longer find them.
void PromotionManager::RemovePromotion(int id) {
    if (const auto it = FindById(_promotions, id); it != _promotions.end()) {
        _promotions.erase(it);
        RemovePromotionHandler.Raise(this, PromotionEventArgs{id});
    } else if (const auto popup = FindById(_popupPromotions, id); popup != _popupPromotions.end()) {
        _popupPromotions.erase(popup);
        RemovePromotionPopupHandler.Raise(this, PromotionEventArgs{id});
    } else if (_specialPackage && _specialPackage->Id == id) {
        RemoveSpecialPackage();
    }
}

void PromotionManager::RemovePromotion(const std::vector<int>& ids) {
    for (const int id : ids) RemovePromotion(id);
}

void PromotionManager::OnCheckPromotion() {
    // Handlers of the removal may change the list, so the walk goes over the records held now.
    const std::vector<Package> held = _promotions;
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        const Package& package = *it;
        // A handler run for an earlier record may have removed this one too, so its place is
        // looked up afresh; a record that has left is neither counted down nor reported again.
        const auto position = std::find(_promotions.begin(), _promotions.end(), package);
        if (position == _promotions.end()) continue;
        package->UpdateRemainTime();
        // The countdown comes before this test, so an offer with 1 second left reaches 0 and
        // leaves on the same tick.
        if (package->RemainTime > 0) continue;
        _promotions.erase(position);
        RemovePromotionHandler.Raise(this, PromotionEventArgs{package->Id});
    }
    // The special offer is never removed for time.
    if (_specialPackage) _specialPackage->UpdateRemainTime();
    RemainTimeUpdateHandler.Raise(this);
}

// Only the code of the reply is read. Nothing is merged, so asking leaves the held offers and
// their countdowns alone.
void PromotionManager::CheckAvailable(int itemId) {
    _service->LoadPromotionItems({itemId}, Core::GlobalManager::PublishStore, [this, itemId](const Response& r) {
        CheckAvailableHandler.Raise(this, CheckAvailableArgs{itemId, r.Code == ResponseCode::Ok});
    });
}

// The seen list.

void PromotionManager::LoadSeenPromotions() {
    const std::string stored = StorageManager::Load(StorageKey::SeenPromotion, "");
    // With nothing stored, the list in memory stays as it is instead of being emptied.
    if (!stored.empty()) _seenPromotionIds = ParseSeen(stored);
}

void PromotionManager::SaveSeenPromotions(const std::vector<int>& ids) const {
    StorageManager::Save(StorageKey::SeenPromotion, Utils::ListUtils::Join(ids, SeenSeparator));
}

void PromotionManager::SeenShopPromotion(int promotionId) {
    // An id already in the list ends here, which keeps the list free of repeats and spares a save
    // and an event.
    if (std::find(_seenPromotionIds.begin(), _seenPromotionIds.end(), promotionId) != _seenPromotionIds.end()) return;
    _seenPromotionIds.push_back(promotionId);
    SaveSeenPromotions(_seenPromotionIds);
    SeenHandler.Raise(this);
}

// Drops the stored ids that no longer belong to a shop offer, from memory and from the device.
// With "5;9;12" stored and only offer 9 in the shop list, 12 goes first, 9 stays, 5 goes, and "9"
// is saved.
void PromotionManager::TrimSeenPromotions() {
    const std::string stored = StorageManager::Load(StorageKey::SeenPromotion, "");
    if (stored.empty()) return;
    std::vector<int> walked = ParseSeen(stored);
    // Walks from the back, so erasing an entry does not shift those still to be visited. Testing i
    // before lowering it also ends the loop correctly for the unsigned index.
    for (std::size_t i = walked.size(); i-- > 0;) {
        const int id = walked[i];
        if (id > 0 && FindById(_promotions, id) != _promotions.end()) continue;
        if (const auto seen = std::find(_seenPromotionIds.begin(), _seenPromotionIds.end(), id);
            seen != _seenPromotionIds.end())
            _seenPromotionIds.erase(seen);
        walked.erase(walked.begin() + static_cast<std::ptrdiff_t>(i));
    }
    SaveSeenPromotions(walked);
}

// Counts shop offers only, leaving out popup and special ones: offers 3, 5 and 9 with 5 seen give
// 2.
int PromotionManager::GetUnseenShopPromotion() const {
    return static_cast<int>(std::count_if(_promotions.begin(), _promotions.end(), [this](const Package& package) {
        return std::find(_seenPromotionIds.begin(), _seenPromotionIds.end(), package->Id) == _seenPromotionIds.end();
    }));
}

void PromotionManager::ShowPromotionPopup() {
    for (auto it = _popupPromotions.rbegin(); it != _popupPromotions.rend(); ++it) {
        PromotionPackage& offer = **it;
        if (offer.Location != PromotionLocation::HOME_PAGE || offer.HasShowed) continue;
        // Marked before it is queued, so a later call passes over this offer.
        offer.Show();
        Base::Table data;
        data.Set("PromotionData", *it);  // the key the promotion popup reads its offer from
        if (auto* popups = Core::PopupPort::Instance())
            popups->AddPopupToShow(View::PopupName::Promotion, std::move(data));
    }
}

// The purchase.

PromotionManager::Package PromotionManager::FindPackage(int itemId) const {
    if (const auto it = FindById(_promotions, itemId); it != _promotions.end()) return *it;
    if (const auto it = FindById(_popupPromotions, itemId); it != _popupPromotions.end()) return *it;
    return _specialPackage;
}

bool PromotionManager::PurchaseItem(int itemId) {
    Helper::AnalyticsHelper::Instance().TrackPromotionCheckoutStart(itemId);
    // Together with _transactionId this describes the one purchase in progress. Another call
    // overwrites both, and a completion with the earlier transaction id then takes the second path
    // of OnBuyComplete.
    _itemId = itemId;
    const Package package = FindPackage(itemId);
    // -1 when it cannot start (no such offer, a store not ready): no store answer follows.
    auto* appPurchase = Payment::AppPurchase::Instance();
    _transactionId = appPurchase ? _keeper.Buy(package ? package->PackageId : std::string(), _itemId) : -1;
    return _transactionId != -1;
}

void PromotionManager::OnBuyComplete(const void*, const Payment::PurchaseCompletedArgs& e) {
    if (e.TransactionId() == _transactionId && _itemId > 0) {
        // Taking the id out makes this branch work once per purchase. If transaction 12 for offer
        // 7 completes twice, the first event sends the receipt for 7 and leaves -1, and the second
        // is sent only if the keeper still yields an entry for it.
        const int itemId = std::exchange(_itemId, -1);
        // The receipt is sent even when the keeper returns no entry; OnPurchased then has nothing
        // to report back to it.
        SendReceipt(e.Payload(), itemId, _keeper.Claim(e, true));
        return;
    }
    // A purchase of an earlier run or sign-in, delivered again by the store.
    if (const auto kept = _keeper.Claim(e, false)) SendReceipt(kept->Receipt, kept->ItemId, kept);
}

void PromotionManager::SendKept() {
    for (const auto& kept : _keeper.ClaimKept()) SendReceipt(kept.Receipt, kept.ItemId, kept);
}

void PromotionManager::SendReceipt(const std::string& payload, int itemId, std::optional<Payment::JournalEntry> entry) {
    // The service returns itemId as forward data, which is how OnPurchased knows the offer. The
    // journal entry travels inside the callback, because _itemId may belong to another purchase by
    // the time the reply comes.
    _service->PurchaseItem(itemId, Core::GlobalManager::PublishStore, payload,
                           [this, entry = std::move(entry)](const Response& r) { OnPurchased(r, entry); });
}

void PromotionManager::OnBuyCancel(const void*, const Payment::PurchaseCancelledArgs& e) {
    // A cancellation of any other transaction must not disturb the purchase in progress.
    if (e.TransactionId() != _transactionId) return;
    _itemId = -1;
    PaymentFailedHandler.Raise(this);
}

void PromotionManager::OnPurchased(const Response& response, const std::optional<Payment::JournalEntry>& entry) {
    // Comes before the check of the code, so the keeper hears of refused receipts as well as
    // accepted ones.
    if (entry) _keeper.Answered(*entry, static_cast<int>(response.Code));
    // A receipt the server did not take bought nothing: the offer stays.
    if (response.Code != ResponseCode::Ok) {
        PaymentFailedHandler.Raise(this);
        return;
    }
    const int itemId = response.ForwardData.Get<int>().value_or(0);
    // The lookup needs the offer still held, for its product id and price, so it has to precede
    // the removal. Handlers of the purchase event can still find the offer too.
    if (const Package package = FindPackage(itemId))
        Helper::AnalyticsHelper::Instance().TrackPromotionCheckoutComplete(package->PackageId, package->Price);
    PurchasedItemHandler.Raise(this, PurchaseItemArgs{itemId});
    RemovePromotion(itemId);
}

void PromotionManager::OnVipStatusChanged(const void*, const Credit::VipStatusUpdatedArgs&) { ReloadPromotion(); }

} // namespace Com::Ombrix::WebService::Promotion
