#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/meta/shop/IShopService.h"
#include "webservice/meta/shop/ShopItemData.h"

#include "core/di/Inject.h"
#include "core/purchase/PurchaseJournal.h"
#include "platform/base/Event.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Credit {
class CreditManager;
struct VipStatusUpdatedArgs;
}

namespace Com::Ombrix::WebService::Shop {

struct PurchaseItemArgs {
    // The package whose buy request answered.
    int ItemId = 0;
};

// The chip packages sold for real money, and their purchase for the player or as a gift: the store
// purchase runs through AppPurchase, and its receipt goes to the REST service, which credits the
// chips (they arrive later with the real-time credit push).
class ShopManager final : public IWSModule, public Core::IInjectable {
public:
    // Each raised with the manager as sender.
    // Whenever the package load answers, whatever its code.
    Base::Event<> LoadPackageCompleteHandler;
    // When the server has taken a receipt.
    Base::Event<PurchaseItemArgs> PurchasedItemHandler;
    // When the store ends this module's purchase without success, or the server does not take its
    // receipt. A purchase that cannot start (an unknown package, a price not loaded, a store not
    // ready) raises nothing.
    Base::Event<> PaymentFailedHandler;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    // Loads the packages, then listens to the store answers and to the VIP changes.
    void Initialize() override;
    // Keeps the purchase in progress: its number and package survive.
    void Dispose() override;

    // The packages of the last load, in reply order.
    std::vector<ShopItemData> Packages() const { return _packages; }

    // Whether the store purchase started: only then does an outcome event follow.
    bool PurchaseItem(int itemId);
    // The chips go to the account accountId.
    bool PurchaseOfferItem(int itemId, int accountId);

private:
    void LoadPackages();
    void OnLoadPackages(const Response& response);
    void OnVipStatusChanged(const void* sender, const Credit::VipStatusUpdatedArgs& e);

    const ShopItemData* FindPackage(int itemId) const;
    bool StartPurchase(int itemId);
    void OnBuyComplete(const void* sender, const Payment::PurchaseCompletedArgs& e);
    void OnBuyCancel(const void* sender, const Payment::PurchaseCancelledArgs& e);
    // entry: the journal entry of the receipt, none for a purchase the journal does not hold.
    void SendReceipt(const std::string& payload, int itemId, int offerAccountId,
                     const std::optional<Payment::JournalEntry>& entry);
    void OnPurchased(const Response& response, bool isGift, const std::optional<Payment::JournalEntry>& entry);
    // After a sign-in: the receipts of the account still to be taken.
    void SendKept();

    void Subscribe();
    void Unsubscribe();

    std::vector<ShopItemData> _packages;
    // The package being bought; 0 or less: none.
    int _itemId = 0;
    // The receiving account of a gift; -1 or 0: the player's own purchase.
    int _offerAccountId = -1;
    int _transactionId = 0;
    // The purchases whose receipt the server has not taken yet.
    Payment::PurchaseKeeper _keeper{"Shop"};
    std::shared_ptr<IShopService> _service;

    Engine::Ref<Payment::AppPurchase> _appPurchase;
    std::weak_ptr<Credit::CreditManager> _credit;
};

} // namespace Com::Ombrix::WebService::Shop
