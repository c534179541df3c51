/*
 * Layers the shop as popup, tab page and list: the popup holds the tab group, each page refers to
 * one list, and each list keeps its rows together with the data behind them. The lists have their
 * own handlers for purchases started, completed and failed, while the popup has handlers for
 * credit, VIP and promotion changes. Both lists carry a count of awaited purchases beside a hidden
 * flag, because hiding a list does not end a purchase. The recipient's account id exists in the
 * popup, the package page and the package list, and starts at -1 in each.
 */
#pragma once

#include "screens/shop/DornvaleShopItems.h"

#include "ui/popup/BasePopup.h"
#include "ui/widgets/TabGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "webservice/meta/shop/ShopItemData.h"

#include <memory>
#include <vector>

namespace Engine::Gui {
// Declared only, because this header needs just references and Ref members of these types. Code
// that reaches into them has to include their full headers.
class RichTextLabel;
}
namespace Com::Ombrix::WebService::Credit {
struct UpdateCreditEventArgs;
struct VipStatusUpdatedArgs;
}
namespace Com::Ombrix::WebService::Promotion {
class PromotionPackage;
struct PromotionEventArgs;
struct PurchaseItemArgs;
}
namespace Com::Ombrix::WebService::Shop {
// Shares its short name with the promotion args above but is an unrelated type, so the purchase
// handlers of the two lists are not interchangeable.
struct PurchaseItemArgs;
}

namespace Com::Ombrix::Dornvale::View::Popup {

// The chip packages, fewest chips first, one row each, bought for the player or for `_toAccountId`.
class DornvaleShopList : public ::Com::Ombrix::View::BaseView {
public:
    void Show(int toId);
    void Hide();
    // Disposes every row.
    void ClearItems();

    // Returns the list's own vector, not a copy, so a loop over it must not call anything that
    // clears or rebuilds the rows.
    const std::vector<Engine::Ref<DornvaleShopItem>>& Items() const { return _items; }

    Engine::Prefab _baseShopItem;
    Engine::Ref<Engine::Transform> _container;
    Engine::Ref<Engine::Gui::RichTextLabel> _titleTxt;
    Engine::Ref<Engine::Gui::RichTextLabel> _vipText;
    Engine::Ref<Engine::GameObject> _vipObject;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override;

private:
    void LoadPackages();
    void CreateObjItem();
    void OnPurchasedItem(const void* sender, const ::Com::Ombrix::WebService::Shop::PurchaseItemArgs& args);
    void OnPaymentFailed(const void* sender, const Base::EventArgs& args);
    void OnVipStatusChange(const void* sender, const ::Com::Ombrix::WebService::Credit::VipStatusUpdatedArgs& args);
    void OnPurchaseStarted(const void* sender, const Base::EventArgs& args);
    void EndPurchase();

    // Held by value, which is why the full ShopItemData header is included above, whereas the
    // promotions are shared pointers and a forward declaration is enough for them.
    std::vector<::Com::Ombrix::WebService::Shop::ShopItemData> _itemsData;
    std::vector<Engine::Ref<DornvaleShopItem>> _items;
    int _toAccountId = -1;
    // Purchases started from the rows whose outcome has not come yet; a hidden list still hears
    // them, so that their loading popup goes.
    int _awaitedPurchases = 0;
    bool _hidden = true;
};

// The shop promotions, highest rate first.
class DornvaleShopPromoList : public ::Com::Ombrix::View::BaseView {
public:
    void Show();
    void Hide();
    // Public, unlike the package list's LoadPackages, so code outside the list can ask for the
    // promotions to be loaded.
    void LoadPromotionPackages();
    void ClearItems();

    const std::vector<Engine::Ref<DornvalePromotionItem>>& Items() const { return _items; }

    Engine::Prefab _basePromotionItem;
    Engine::Ref<Engine::Transform> _container;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnRemovePromotionHandler(const void* sender, const ::Com::Ombrix::WebService::Promotion::PromotionEventArgs& args);
    // The event is typed as plain EventArgs and so names no promotion, whereas the removal
    // handler's args carry the Id of the one concerned.
    void OnUpdatePromotionHandler(const void* sender, const Base::EventArgs& args);
    void OnPurchasedItem(const void* sender, const ::Com::Ombrix::WebService::Promotion::PurchaseItemArgs& args);
    void OnPaymentFailed(const void* sender, const Base::EventArgs& args);
    void OnPurchaseStarted(const void* sender, const Base::EventArgs& args);
    void EndPurchase();

    std::vector<std::shared_ptr<::Com::Ombrix::WebService::Promotion::PromotionPackage>> _promotions;
    std::vector<Engine::Ref<DornvalePromotionItem>> _items;
    // As the package list's.
    int _awaitedPurchases = 0;
    bool _hidden = true;
};

} // namespace Com::Ombrix::Dornvale::View::Popup

namespace Com::Ombrix::Dornvale::View::Popup::League {

// The promotion page of the chip shop.
class DornvalePromotionTab : public ::Com::Ombrix::View::Component::Tab::TabContent {
public:
    void Show() override;
    void Hide() override;
    void Reset() override;

    Engine::Ref<DornvaleShopPromoList> _promotionList;

protected:
    void Start() override;
};

} // namespace Com::Ombrix::Dornvale::View::Popup::League

namespace Com::Ombrix::Dornvale::View::Popup::Shop {

// The package page of the chip shop.
class DornvaleShopTab : public ::Com::Ombrix::View::Component::Tab::TabContent {
public:
    void Show() override;
    void Hide() override;
    void Reset() override;

    // In spite of the name this is the chip package list, not the promotion list; the type
    // decides.
    Engine::Ref<DornvaleShopList> _promotionList;
    // A field, since the Show() inherited from TabContent has no parameter that could carry the
    // id, while DornvaleShopList::Show takes one.
    int ToAccountId = -1;

protected:
    void Start() override;
};

// The values are written out, so reordering the names cannot change the number that stands for a
// tab.
enum class SHOP_TAB : int { PROMOTION = 0, SHOP = 1 };

// The product's chip shop: the promotions and the chip packages on two tabs under the player's chip
// balance. Opened with {"toAccountId": id} it sells the packages as a gift to that account.
class DornvaleShopPopup : public ::Com::Ombrix::View::BasePopup {
public:
    static constexpr const char* KEY_TO_ACCOUNT_ID = "toAccountId";

    ::Com::Ombrix::View::PopupName Name() const override { return ::Com::Ombrix::View::PopupName::Shop; }
    ::Com::Ombrix::View::POPUP_ANIM_TYPE AnimType() const override { return ::Com::Ombrix::View::POPUP_ANIM_TYPE::SLIDE; }

    int ToAccountId() const { return _toAccountId; }

    Engine::Ref<Engine::Gui::RichTextLabel> _chipText;
    Engine::Ref<::Com::Ombrix::View::Component::Tab::TabGroup> _tabGroup;
    // Kept by its concrete type beside the group, which gives the popup access to ToAccountId.
    Engine::Ref<DornvaleShopTab> _shopTab;
    Engine::Ref<Engine::Gui::RichTextLabel> _titleTxt;
    Engine::Ref<Engine::GameObject> _vipObject;

protected:
    void OnShow() override;
    void OnHideComplete() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override;

private:
    void UpdateChip(int chip);
    void SetTitle();
    void SetVipStatus();
    void OnTabIndexChanged(const void* sender, const Base::EventArgs& args);
    void OnVipStatusChange(const void* sender, const ::Com::Ombrix::WebService::Credit::VipStatusUpdatedArgs& args);
    void OnCreditUpdated(const void* sender, const ::Com::Ombrix::WebService::Credit::UpdateCreditEventArgs& args);
    void OnRemovePromotionHandler(const void* sender, const ::Com::Ombrix::WebService::Promotion::PromotionEventArgs& args);
    void OnUpdatePromotionHandler(const void* sender, const Base::EventArgs& args);

    int _toAccountId = -1;
};

} // namespace Com::Ombrix::Dornvale::View::Popup::Shop
