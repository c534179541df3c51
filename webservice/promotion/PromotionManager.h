#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/promotion/IPromotionService.h"
#include "webservice/promotion/PromotionPackage.h"

#include "core/di/Inject.h"
#include "core/purchase/PurchaseJournal.h"
#include "core/timer/TimerManagerX.h"
#include "platform/base/Event.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Com::Ombrix::Payment {
class AppPurchase;
class PurchaseCompletedArgs;
class PurchaseCancelledArgs;
}
namespace Com::Ombrix::WebService::Credit {
class CreditManager;
struct VipStatusUpdatedArgs;
}

namespace Com::Ombrix::WebService::Promotion {

struct PromotionEventArgs {
    // The offer that left.
    int Id = 0;
};

struct CheckAvailableArgs {
    int ItemId = 0;
    bool IsAvailable = false;
};

struct PurchaseItemArgs {
    // The offer whose buy request answered.
    int ItemId = 0;
};

// The chip offers the server currently makes, in three holders: the shop's promotions, the popup
// offers and one special offer. Shop promotions and the special offer are counted down here; which
// shop promotions the player has seen is kept on the device. An offer is bought through AppPurchase
// and the receipt handed to the REST service.
class PromotionManager final : public IWSModule, public Core::IInjectable {
public:
    using Package = std::shared_ptr<PromotionPackage>;

    // Each raised with the manager as sender.
    // After a full load answered with 200.
    Base::Event<> LoadCompleteHandler;
    // After a partial update answered with 200.
    Base::Event<> UpdatePromotionHandler;
    // Once per "HomePage" popup offer of a reply, held before or not.
    Base::Event<> HomePackageAvailableHandler;
    // After every countdown tick.
    Base::Event<> RemainTimeUpdateHandler;
    // A shop promotion left.
    Base::Event<PromotionEventArgs> RemovePromotionHandler;
    // A popup offer, or the special offer, left.
    Base::Event<PromotionEventArgs> RemovePromotionPopupHandler;
    // The special offer left; raised before its RemovePromotionPopupHandler.
    Base::Event<> RemoveSpecialHandler;
    Base::Event<CheckAvailableArgs> CheckAvailableHandler;
    // The seen list grew.
    Base::Event<> SeenHandler;
    // When a buy request answers, whatever its code.
    Base::Event<PurchaseItemArgs> PurchasedItemHandler;
    // When the store ends this module's purchase without success; nothing for one that cannot start.
    Base::Event<> PaymentFailedHandler;

    PromotionManager();

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override;
    // Keeps the seen list and the purchase in progress.
    void Dispose() override;

    // New lists; the records are shared.
    std::vector<Package> Promotions() const { return _promotions; }
    std::vector<Package> PopupPromotions() const { return _popupPromotions; }
    // Null when there is none.
    Package SpecialPromotion() const { return _specialPackage; }
    bool HasPromotion() const { return !_promotions.empty(); }

    // Drops every offer, then loads them all again.
    void ReloadPromotion();
    // Fetches the given offers and merges them.
    void UpdatePromotion(const std::vector<int>& ids);
    void RemovePromotion(int id);
    void RemovePromotion(const std::vector<int>& ids);
    // Whether one offer can still be bought; answered with CheckAvailableHandler.
    void CheckAvailable(int itemId);

    void SeenShopPromotion(int promotionId);
    int GetUnseenShopPromotion() const;
    // Marks the "HomePage" popup offers not yet shown, nearest the end first.
    void ShowPromotionPopup();
    static bool IsPopupPromotion(const std::string& location) { return location != PromotionLocation::SPECIAL; }

    // Whether the store purchase started: only then does an outcome event follow.
    bool PurchaseItem(int itemId);

private:
    void LoadPromotions();
    void OnLoadPromotions(const Response& response);
    void OnUpdatePromotions(const Response& response);
    void Merge(const std::vector<PromotionPackage>& items);
    // Before every report of a load: the store learns every product on offer.
    void OfferToStore() const;
    void ClearPromotions();
    void RemoveSpecialPackage();
    void OnCheckPromotion();

    void LoadSeenPromotions();
    void TrimSeenPromotions();
    void SaveSeenPromotions(const std::vector<int>& ids) const;

    Package FindPackage(int itemId) const;
    void OnBuyComplete(const void* sender, const Payment::PurchaseCompletedArgs& e);
    void OnBuyCancel(const void* sender, const Payment::PurchaseCancelledArgs& e);
    // entry: the journal entry of the receipt, none for a purchase the journal does not hold.
    void OnPurchased(const Response& response, const std::optional<Payment::JournalEntry>& entry);
    void SendReceipt(const std::string& payload, int itemId, std::optional<Payment::JournalEntry> entry);
    // After a sign-in: the receipts of the account still to be taken.
    void SendKept();
    void OnVipStatusChanged(const void* sender, const Credit::VipStatusUpdatedArgs& e);

    void Subscribe();
    void Unsubscribe();

    std::vector<Package> _promotions;
    std::vector<Package> _popupPromotions;
    Package _specialPackage;
    std::vector<int> _seenPromotionIds;
    Helper::TimerManagerX::TimerX _checkPromotionTimer;
    int _itemId = 0;
    int _transactionId = 0;
    // The purchases whose receipt the server has not taken yet.
    Payment::PurchaseKeeper _keeper{"Promotion"};
    std::shared_ptr<IPromotionService> _service;

    Engine::Ref<Payment::AppPurchase> _appPurchase;
    std::weak_ptr<Credit::CreditManager> _credit;
};

} // namespace Com::Ombrix::WebService::Promotion
