/*
 * Runs the shop popup: it chooses between a promotions tab and a packages tab, and each tab drives
 * a list that builds its rows from the web service's data. On show the popup works out who the
 * purchase is for, passes that to the package tab and then selects a tab. Rows report a started
 * purchase, and the lists count these so that they keep listening after being hidden until the
 * outcomes are in. Events from the promotion and credit modules rebuild rows, move the tab
 * selection and refresh the chips and the VIP part.
 */
#include "screens/shop/DornvaleShopPopup.h"

#include "ui/popup/PopupManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "platform/base/Table.h"
#include "platform/gui/text/RichTextLabel.h"
#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/meta/shop/ShopItemData.h"
#include "webservice/meta/shop/ShopManager.h"
#include "webservice/promotion/PromotionManager.h"
#include "webservice/promotion/PromotionPackage.h"

#include <algorithm>
#include <string>

namespace Com::Ombrix::Dornvale::View::Popup {

namespace {

namespace WS = ::Com::Ombrix::WebService;
using ::Com::Ombrix::Core::GlobalManager;
using ::Com::Ombrix::View::PopupManager;
using ::Com::Ombrix::View::PopupName;

// Null when there is no web service manager, so callers test the result before use.
template <class T> std::shared_ptr<T> Module() {
    const auto& ws = GlobalManager::wsManager();
    return ws ? ws->GetModule<T>() : nullptr;
}

std::string Translate(const std::string& key) { return ::Com::Ombrix::Language::Translate(key); }

// Pairs with the ShowLoading(PopupName::None) a row makes when its purchase starts; one call here
// answers one call there.
void ReleaseOneLoading() {
    if (auto* popups = PopupManager::Instance()) popups->HideLoading(PopupName::None);
}

// A row made from its template under the container.
template <class Row> Row* MakeRow(const Engine::Prefab& prefab, Engine::Transform* container) {
    // The result is null if nothing was instantiated or the object carries no Row component, and
    // callers then skip the row. Position and scale are set to neutral values under the container.
    Engine::GameObject* object = Engine::Object::Instantiate(prefab, container);
    if (!object) return nullptr;
    object->GetTransform()->SetLocalPosition({0, 0, 0});
    object->GetTransform()->SetLocalScale({1, 1, 1});
    return object->GetComponent<Row>();
}

// Out of the layout and out of sight at once; the object goes at the end of the frame.
template <class Row> void DisposeRows(std::vector<Engine::Ref<Row>>& rows) {
    for (const auto& row : rows) {
        if (!row) continue;
        row->GetGameObject()->SetActive(false);
        row->Dispose();
    }
    rows.clear();
}

} // namespace

// ---- DornvaleShopList

void DornvaleShopList::Show(int toId) {
    Init();
    // The target is stored before the title and rows are made, because both depend on it. Clearing
    // the hidden flag keeps the subscriptions in place when an outcome from an earlier showing
    // arrives.
    _toAccountId = toId;
    _hidden = false;
    OnChangeLanguage();
    AddEvent();
    LoadPackages();
}

// The list must hear a purchase's outcome to take the loading popup down, so it stays subscribed
// while one is open. Hidden with one purchase awaited, it keeps listening; when the outcome brings
// the count to 0, EndPurchase unsubscribes.
void DornvaleShopList::Hide() {
    _hidden = true;
    if (_awaitedPurchases == 0) RemoveEvent();
}

void DornvaleShopList::OnAddEvent() {
    if (const auto shop = Module<WS::Shop::ShopManager>()) {
        shop->PurchasedItemHandler.Add(this, &DornvaleShopList::OnPurchasedItem);
        shop->PaymentFailedHandler.Add(this, &DornvaleShopList::OnPaymentFailed);
    }
    if (const auto credit = Module<WS::Credit::CreditManager>())
        credit->VipStatusUpdatedHandler.Add(this, &DornvaleShopList::OnVipStatusChange);
}

void DornvaleShopList::OnRemoveEvent() {
    if (const auto shop = Module<WS::Shop::ShopManager>()) {
        shop->PurchasedItemHandler.Remove(this, &DornvaleShopList::OnPurchasedItem);
        shop->PaymentFailedHandler.Remove(this, &DornvaleShopList::OnPaymentFailed);
    }
    if (const auto credit = Module<WS::Credit::CreditManager>())
        credit->VipStatusUpdatedHandler.Remove(this, &DornvaleShopList::OnVipStatusChange);
}

void DornvaleShopList::OnChangeLanguage() {
    if (_titleTxt) _titleTxt->SetText(Translate(_toAccountId == -1 ? "SHOP_POPUP_TITLE" : "SHOP_POPUP_OFFER_TITLE"));
    if (_vipText) _vipText->SetText(Translate("SHOP_POPUP_VIP_LABEL"));
}

// Sorts by rising credit; equal credits keep the module's order. Credits 500, 100, 300 become rows
// 100, 300, 500. Without a shop module the list ends up empty.
void DornvaleShopList::LoadPackages() {
    _itemsData.clear();
    if (const auto shop = Module<WS::Shop::ShopManager>()) _itemsData = shop->Packages();
    std::stable_sort(_itemsData.begin(), _itemsData.end(),
                     [](const WS::Shop::ShopItemData& a, const WS::Shop::ShopItemData& b) { return a.Credit < b.Credit; });
    CreateObjItem();
}

// Rows are rebuilt from scratch rather than updated, so old ones are disposed of first, even when
// there is no container to fill.
void DornvaleShopList::CreateObjItem() {
    ClearItems();
    if (!_container) return;
    for (std::size_t i = 0; i < _itemsData.size(); ++i) {
        DornvaleShopItem* row = MakeRow<DornvaleShopItem>(_baseShopItem, _container.Get());
        if (!row) continue;
        row->GetGameObject()->SetName("Package" + std::to_string(i));
        row->UpdateData(_itemsData[i], _toAccountId, static_cast<int>(i));
        row->PurchaseStartedHandler.Add(this, &DornvaleShopList::OnPurchaseStarted);
        _items.emplace_back(row);
    }
}

void DornvaleShopList::ClearItems() { DisposeRows(_items); }

// Counted in the list, not the row, so a rebuild that destroys the row does not lose track of its
// purchase.
void DornvaleShopList::OnPurchaseStarted(const void*, const Base::EventArgs&) { ++_awaitedPurchases; }

void DornvaleShopList::OnPurchasedItem(const void*, const WS::Shop::PurchaseItemArgs&) { EndPurchase(); }

void DornvaleShopList::OnPaymentFailed(const void*, const Base::EventArgs&) { EndPurchase(); }

// Success and failure both end here. The popup is released first; the guard keeps the count from
// going below zero if an outcome comes with none awaited. A visible list stays subscribed, a
// hidden one leaves after its last outcome.
void DornvaleShopList::EndPurchase() {
    ReleaseOneLoading();
    if (_awaitedPurchases > 0) --_awaitedPurchases;
    if (_hidden && _awaitedPurchases == 0) RemoveEvent();
}

void DornvaleShopList::OnVipStatusChange(const void*, const WS::Credit::VipStatusUpdatedArgs& args) {
    if (_vipObject) _vipObject->SetActive(!args.IsVip);
}

// ---- DornvaleShopPromoList

void DornvaleShopPromoList::Show() {
    Init();
    _hidden = false;
    AddEvent();
    LoadPromotionPackages();
}

// As in DornvaleShopList, open purchases delay unsubscribing. Until then promotion updates still
// reach this hidden list and rebuild its rows.
void DornvaleShopPromoList::Hide() {
    _hidden = true;
    if (_awaitedPurchases == 0) RemoveEvent();
}

void DornvaleShopPromoList::OnAddEvent() {
    if (const auto promotions = Module<WS::Promotion::PromotionManager>()) {
        promotions->RemovePromotionHandler.Add(this, &DornvaleShopPromoList::OnRemovePromotionHandler);
        promotions->UpdatePromotionHandler.Add(this, &DornvaleShopPromoList::OnUpdatePromotionHandler);
        promotions->PurchasedItemHandler.Add(this, &DornvaleShopPromoList::OnPurchasedItem);
        promotions->PaymentFailedHandler.Add(this, &DornvaleShopPromoList::OnPaymentFailed);
    }
}

void DornvaleShopPromoList::OnRemoveEvent() {
    if (const auto promotions = Module<WS::Promotion::PromotionManager>()) {
        promotions->RemovePromotionHandler.Remove(this, &DornvaleShopPromoList::OnRemovePromotionHandler);
        promotions->UpdatePromotionHandler.Remove(this, &DornvaleShopPromoList::OnUpdatePromotionHandler);
        promotions->PurchasedItemHandler.Remove(this, &DornvaleShopPromoList::OnPurchasedItem);
        promotions->PaymentFailedHandler.Remove(this, &DornvaleShopPromoList::OnPaymentFailed);
    }
}

void DornvaleShopPromoList::LoadPromotionPackages() {
    _promotions.clear();
    if (const auto promotions = Module<WS::Promotion::PromotionManager>()) _promotions = promotions->Promotions();
    // Null entries go before sorting, since the comparison and the row loop both dereference them.
    std::erase(_promotions, nullptr);
    // Highest rate first: rates 50, 200, 100 become 200, 100, 50, and equal rates keep their
    // order.
    std::stable_sort(_promotions.begin(), _promotions.end(),
                     [](const auto& a, const auto& b) { return a->Rate > b->Rate; });
    ClearItems();
    if (!_container) return;
    for (std::size_t i = 0; i < _promotions.size(); ++i) {
        DornvalePromotionItem* row = MakeRow<DornvalePromotionItem>(_basePromotionItem, _container.Get());
        if (!row) continue;
        row->GetGameObject()->SetName("Promotion" + std::to_string(i));
        row->UpdateData(*_promotions[i]);
        row->PurchaseStartedHandler.Add(this, &DornvaleShopPromoList::OnPurchaseStarted);
        _items.emplace_back(row);
    }
}

void DornvaleShopPromoList::ClearItems() { DisposeRows(_items); }

// With promotions left, everything is rebuilt from the module's current list instead of removing
// the one row; with none left, or no module, the rows are just cleared.
void DornvaleShopPromoList::OnRemovePromotionHandler(const void*, const WS::Promotion::PromotionEventArgs&) {
    const auto promotions = Module<WS::Promotion::PromotionManager>();
    if (promotions && promotions->HasPromotion()) LoadPromotionPackages();
    else ClearItems();
}

void DornvaleShopPromoList::OnUpdatePromotionHandler(const void*, const Base::EventArgs&) { LoadPromotionPackages(); }

void DornvaleShopPromoList::OnPurchaseStarted(const void*, const Base::EventArgs&) { ++_awaitedPurchases; }

void DornvaleShopPromoList::OnPurchasedItem(const void*, const WS::Promotion::PurchaseItemArgs&) { EndPurchase(); }

void DornvaleShopPromoList::OnPaymentFailed(const void*, const Base::EventArgs&) { EndPurchase(); }

// The count here is separate from the package list's. Each list listens to the module its own rows
// buy from, so an outcome lowers the matching count.
void DornvaleShopPromoList::EndPurchase() {
    ReleaseOneLoading();
    if (_awaitedPurchases > 0) --_awaitedPurchases;
    if (_hidden && _awaitedPurchases == 0) RemoveEvent();
}

} // namespace Com::Ombrix::Dornvale::View::Popup

namespace Com::Ombrix::Dornvale::View::Popup::League {

void DornvalePromotionTab::Start() {
    if (_promotionList) _promotionList->Init();
}

void DornvalePromotionTab::Show() {
    TabContent::Show();
    if (_promotionList) _promotionList->Show();
}

void DornvalePromotionTab::Hide() {
    TabContent::Hide();
    if (_promotionList) _promotionList->Hide();
}

void DornvalePromotionTab::Reset() {
    if (_promotionList) _promotionList->ClearItems();
}

} // namespace Com::Ombrix::Dornvale::View::Popup::League

namespace Com::Ombrix::Dornvale::View::Popup::Shop {

namespace {
namespace WS = ::Com::Ombrix::WebService;
using ::Com::Ombrix::Core::GlobalManager;

template <class T> std::shared_ptr<T> ModuleOf() {
    const auto& ws = GlobalManager::wsManager();
    return ws ? ws->GetModule<T>() : nullptr;
}

// The enum values serve directly as positions in the tab group, so their order must match the
// order of the tabs.
constexpr int PromotionTab = static_cast<int>(SHOP_TAB::PROMOTION);
constexpr int PackageTab = static_cast<int>(SHOP_TAB::SHOP);
} // namespace

void DornvaleShopTab::Start() {
    if (_promotionList) _promotionList->Init();
}

// ToAccountId must be set before this runs, because the list builds its title and rows for that
// account. The popup does so in OnShow.
void DornvaleShopTab::Show() {
    TabContent::Show();
    if (_promotionList) _promotionList->Show(ToAccountId);
}

void DornvaleShopTab::Hide() {
    TabContent::Hide();
    if (_promotionList) _promotionList->Hide();
}

void DornvaleShopTab::Reset() {
    if (_promotionList) _promotionList->ClearItems();
}

void DornvaleShopPopup::OnShow() {
    BasePopup::OnShow();
    ::Com::Ombrix::Helper::AnalyticsHelper::Instance().TrackShopScreenOpen();
    // The cast gives null when the data is not a table. No data at all means the player is buying
    // for themselves, marked by -1.
    const auto* table = std::any_cast<Base::Table>(&Data());
    if (!Data().has_value()) {
        _toAccountId = -1;
    } else if (table && table->Find(KEY_TO_ACCOUNT_ID)) {
        const int id = table->GetInt(KEY_TO_ACCOUNT_ID, -1);
        // Only a real account receives a gift.
        _toAccountId = id > 0 ? id : -1;
    }
    // Handed over before a tab is selected below, as the tab reads it when shown.
    if (_shopTab) _shopTab->ToAccountId = _toAccountId;
    const auto credit = ModuleOf<WS::Credit::CreditManager>();
    UpdateChip(credit ? credit->Chip() : 0);

    const auto promotions = ModuleOf<WS::Promotion::PromotionManager>();
    const bool hasPromotion = promotions && promotions->HasPromotion();
    if (_tabGroup) {
        // Promotions open first when there are some and the player is buying for themselves. A
        // gift opens on the packages instead, because that tab carries the target account; here
        // the promotion tab is switched off just when there are no promotions.
        if (hasPromotion && _toAccountId == -1) {
            _tabGroup->ActiveTab(PromotionTab);
            _tabGroup->SetIndex(PromotionTab);
        } else {
            if (!hasPromotion) _tabGroup->DeactiveTab(PromotionTab);
            _tabGroup->SetIndex(PackageTab);
        }
    }
    SetTitle();
}

void DornvaleShopPopup::OnHideComplete() {
    BasePopup::OnHideComplete();
    if (_tabGroup) _tabGroup->Reset();
}

void DornvaleShopPopup::OnAddEvent() {
    if (_tabGroup) _tabGroup->ChangeHandler.Add(this, &DornvaleShopPopup::OnTabIndexChanged);
    if (const auto credit = ModuleOf<WS::Credit::CreditManager>()) {
        credit->VipStatusUpdatedHandler.Add(this, &DornvaleShopPopup::OnVipStatusChange);
        credit->UpdateCreditHandler.Add(this, &DornvaleShopPopup::OnCreditUpdated);
    }
    if (const auto promotions = ModuleOf<WS::Promotion::PromotionManager>()) {
        promotions->RemovePromotionHandler.Add(this, &DornvaleShopPopup::OnRemovePromotionHandler);
        promotions->UpdatePromotionHandler.Add(this, &DornvaleShopPopup::OnUpdatePromotionHandler);
    }
}

void DornvaleShopPopup::OnRemoveEvent() {
    if (_tabGroup) _tabGroup->ChangeHandler.Remove(this, &DornvaleShopPopup::OnTabIndexChanged);
    if (const auto credit = ModuleOf<WS::Credit::CreditManager>()) {
        credit->VipStatusUpdatedHandler.Remove(this, &DornvaleShopPopup::OnVipStatusChange);
        credit->UpdateCreditHandler.Remove(this, &DornvaleShopPopup::OnCreditUpdated);
    }
    if (const auto promotions = ModuleOf<WS::Promotion::PromotionManager>()) {
        promotions->RemovePromotionHandler.Remove(this, &DornvaleShopPopup::OnRemovePromotionHandler);
        promotions->UpdatePromotionHandler.Remove(this, &DornvaleShopPopup::OnUpdatePromotionHandler);
    }
}

void DornvaleShopPopup::OnChangeLanguage() {
    if (_tabGroup) {
        // Short names on the tabs: the header already shows the title of the one chosen.
        const auto& tabs = _tabGroup->Tabs;
        // The size and null checks let the other label be set even when the group has fewer tabs
        // or an empty slot.
        if (tabs.size() > PromotionTab && tabs[PromotionTab])
            tabs[PromotionTab]->SetLabel(::Com::Ombrix::Language::Translate("SHOP_POPUP_TAB_PROMOTIONS"));
        if (tabs.size() > PackageTab && tabs[PackageTab])
            tabs[PackageTab]->SetLabel(::Com::Ombrix::Language::Translate("SHOP_POPUP_TAB_PACKAGES"));
    }
    SetTitle();
}

void DornvaleShopPopup::UpdateChip(int chip) {
    if (_chipText) _chipText->SetText(std::to_string(chip));
}

// An index that matches neither tab, or a missing group, leaves the title as it was. The VIP part
// is refreshed too, since it depends on the same index.
void DornvaleShopPopup::SetTitle() {
    const int index = _tabGroup ? _tabGroup->Index() : -1;
    if (_titleTxt && index == PackageTab) _titleTxt->SetText(::Com::Ombrix::Language::Translate("SHOP_POPUP_TITLE"));
    else if (_titleTxt && index == PromotionTab)
        _titleTxt->SetText(::Com::Ombrix::Language::Translate("SHOP_POPUP_PROMOTION_TITLE"));
    SetVipStatus();
}

// Visible just when the player is known to be non-VIP and the packages tab is chosen. With no
// credit module or no tab group it is hidden.
void DornvaleShopPopup::SetVipStatus() {
    if (!_vipObject) return;
    const auto credit = ModuleOf<WS::Credit::CreditManager>();
    const bool nonVip = credit && credit->IsNonVip();
    _vipObject->SetActive(nonVip && _tabGroup && _tabGroup->Index() == PackageTab);
}

void DornvaleShopPopup::OnTabIndexChanged(const void*, const Base::EventArgs&) {
    const bool packages = _tabGroup && _tabGroup->Index() == PackageTab;
    ::Com::Ombrix::Helper::AnalyticsHelper::Instance().TrackShopOpenTab(packages ? "shop" : "promotion");
    SetTitle();
}

void DornvaleShopPopup::OnVipStatusChange(const void*, const WS::Credit::VipStatusUpdatedArgs& args) {
    if (_vipObject) _vipObject->SetActive(!args.IsVip);
}

void DornvaleShopPopup::OnCreditUpdated(const void*, const WS::Credit::UpdateCreditEventArgs& args) {
    UpdateChip(args.Value);
}

void DornvaleShopPopup::OnUpdatePromotionHandler(const void*, const Base::EventArgs&) {
    const auto promotions = ModuleOf<WS::Promotion::PromotionManager>();
    if (!_tabGroup) return;
    if (promotions && promotions->HasPromotion()) {
        _tabGroup->ActiveTab(PromotionTab);
        _tabGroup->SetIndex(PromotionTab);
    } else {
        _tabGroup->DeactiveTab(PromotionTab);
        _tabGroup->SetIndex(PackageTab);
    }
    SetVipStatus();
}

// The promotions tab goes away with the last promotion. While others remain, a player buying for
// themselves is put on it, and a gift goes to the packages.
void DornvaleShopPopup::OnRemovePromotionHandler(const void*, const WS::Promotion::PromotionEventArgs&) {
    const auto promotions = ModuleOf<WS::Promotion::PromotionManager>();
    const bool hasPromotion = promotions && promotions->HasPromotion();
    if (!_tabGroup) return;
    if (!hasPromotion) _tabGroup->DeactiveTab(PromotionTab);
    _tabGroup->SetIndex(hasPromotion && _toAccountId == -1 ? PromotionTab : PackageTab);
    SetVipStatus();
}

} // namespace Com::Ombrix::Dornvale::View::Popup::Shop
