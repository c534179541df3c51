/*
 * Runs the shop popup and the two kinds of row it lists. The popup copies packages or promotions
 * into its own vectors, tells one scroll list how many rows there are, and then answers the list's
 * questions about type, size, object and data by index. The selected tab decides which vector an
 * index refers to, so the tab has to be set before the list is filled. A promotion row starts its
 * own purchase and puts up a loading, while the popup listens for the outcome and takes it down.
 * Subscriptions made in the add-event hooks are undone one for one in the remove-event hooks.
 */
#include "screens/shop/ShopPopup.h"

#include "ui/picture/DownloadableImage.h"
#include "ui/popup/PopupManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/config/IGameConfig.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "platform/base/Format.h"
#include "platform/base/Table.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/AspectRatioFitter.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/SmartfoxManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/meta/shop/ShopManager.h"
#include "webservice/promotion/PromotionManager.h"
#include "webservice/promotion/PromotionPackage.h"

#include <algorithm>
#include <string>

namespace {

namespace WS = ::Com::Ombrix::WebService;
using ::Com::Ombrix::Core::GlobalManager;
using ::Com::Ombrix::View::PopupManager;
using ::Com::Ombrix::View::PopupName;

// Gives null when the web service manager does not exist, so the result has to be tested before
// use. The returned shared pointer keeps the module alive while the caller works with it.
template <class T> std::shared_ptr<T> Module() {
    const auto& ws = GlobalManager::wsManager();
    return ws ? ws->GetModule<T>() : nullptr;
}

std::string Translate(const std::string& key) { return ::Com::Ombrix::Language::Translate(key); }

// A label the prefab did not supply is skipped, so callers need no test of their own.
void SetText(const Engine::Ref<Engine::Gui::RichTextLabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Counterpart of the ShowLoading call in PromotionItem::OnClickPurchase. Both must use the same
// popup name, here None, or the loading that was put up is not the one taken down.
void ReleaseOneLoading() {
    if (auto* popups = PopupManager::Instance()) popups->HideLoading(PopupName::None);
}

} // namespace

namespace Com::Ombrix::View::Popup::Shop {

// ---- ShopItem

void ShopItem::Dispose() { DornvaleShopItem::Dispose(); }

// Reads the preferred size from the layout element, not the current rectangle, so a fresh copy can
// be measured before any layout has run. PackageSize relies on this. Without a layout element the
// size is empty.
Engine::Vector2 ShopItem::GetSize() const {
    if (!_layoutElement) return {};
    return {_layoutElement->PreferredWidth(), _layoutElement->PreferredHeight()};
}

// ---- PromotionItem

void PromotionItem::UpdateData(const WS::Promotion::PromotionPackage& data, int) {
    // A recycled row lost its handlers in OnDeactive, so they are attached again each time it is
    // filled. This has to come before DownloadImage below: if the picture were ready at once, its
    // event would otherwise be missed and the texts would stay hidden.
    Init();
    AddEvent();
    _itemId = data.Id;
    // Filling a row counts as the player having seen that promotion.
    if (const auto promotions = Module<WS::Promotion::PromotionManager>()) promotions->SeenShopPromotion(data.Id);
    if (_purchaseButton) _purchaseButton->SetIsEnable(!_connectionLost);
    SetText(_title, data.Title);
    SetText(_description, data.Description);
    // Without a features config the price is written with no currency symbol after it.
    const auto& features = GlobalManager::featuresConfig();
    SetText(PurchaseButtonLabel, Base::Format("{0} {1}", data.Price, features ? features->CurrencySymbol() : std::string()));
    SetText(_oldChipText, std::to_string(data.Credit));
    SetText(_newChipText, std::to_string(data.Total));
    SetText(_rateChipText, std::to_string(data.Rate));
    // Whole seconds, held at 0 or above: a value of -5 becomes 0, which OnRemainTimeUpdate takes
    // as already run out.
    _remainTime = data.RemainTime > 0 ? static_cast<int>(data.RemainTime) : 0;
    ShowRemainTime();
    // A row with a picture starts with its texts invisible, and OnDownloadImage brings them up to
    // full alpha. A row without one has no picture to wait for and shows them straight away.
    if (_infoCanvasGroup) _infoCanvasGroup->SetAlpha(data.Image.empty() ? 1.0f : 0.0f);
    if (_downloadableImage) _downloadableImage->DownloadImage(data.Image);
}

// Turns the stored seconds into a time span and lets the shared helper write the two counts and
// their unit words. For example, 90000 seconds are a span of 1 day and 1 hour.
void PromotionItem::ShowRemainTime() {
    ::Com::Ombrix::Dornvale::View::Popup::ShowTimeLeft(Base::TimeSpan::FromSeconds(static_cast<double>(_remainTime)),
                                                        _dayText.Get(), _hourText.Get(), _dayLabel.Get(), _hourLabel.Get());
}

// The handlers are tied to this row's address. One that is added here but not removed in
// OnRemoveEvent would still point at the row after Dispose has destroyed it.
void PromotionItem::OnAddEvent() {
    if (_purchaseButton) _purchaseButton->ClickHandler.Add(this, &PromotionItem::OnClickPurchase);
    if (_downloadableImage) _downloadableImage->LoadImageHandler.Add(this, &PromotionItem::OnDownloadImage);
    if (const auto& sf = GlobalManager::sfManager()) {
        sf->ConnectionLostHandler.Add(this, &PromotionItem::OnConnectionLost);
        sf->ConnectionLiveHandler.Add(this, &PromotionItem::OnConnectionLive);
    }
    // The row keeps no timer of its own; this event drives the countdown.
    if (const auto promotions = Module<WS::Promotion::PromotionManager>())
        promotions->RemainTimeUpdateHandler.Add(this, &PromotionItem::OnRemainTimeUpdate);
}

// Looks the sources up again instead of remembering them. A module that is gone by now has nothing
// left to detach from.
void PromotionItem::OnRemoveEvent() {
    if (_purchaseButton) _purchaseButton->ClickHandler.Remove(this, &PromotionItem::OnClickPurchase);
    if (_downloadableImage) _downloadableImage->LoadImageHandler.Remove(this, &PromotionItem::OnDownloadImage);
    if (const auto& sf = GlobalManager::sfManager()) {
        sf->ConnectionLostHandler.Remove(this, &PromotionItem::OnConnectionLost);
        sf->ConnectionLiveHandler.Remove(this, &PromotionItem::OnConnectionLive);
    }
    if (const auto promotions = Module<WS::Promotion::PromotionManager>())
        promotions->RemainTimeUpdateHandler.Remove(this, &PromotionItem::OnRemainTimeUpdate);
}

// Covers a row that is switched off without the list calling OnDeactive, so an invisible row does
// not go on counting ticks.
void PromotionItem::OnDisable() {
    BaseView::OnDisable();
    RemoveEvent();
}

// Called when the list puts the row aside. Detaching comes first so that nothing the picture
// raises during its reset reaches this row.
void PromotionItem::OnDeactive() {
    RemoveEvent();
    if (_downloadableImage) _downloadableImage->Reset();
}

// Destroys the whole game object, children included, and not just this component. The row must not
// be used afterwards.
void PromotionItem::Dispose() {
    if (_downloadableImage) _downloadableImage->Reset();
    Engine::Object::Destroy(GetGameObject());
}

// Counts down by one per tick without reading the package again, so the shown time is right only
// if the ticks come once a second. From 2 it goes to 1 and then 0; the next tick returns at the
// first line and leaves the text and the button as they are.
void PromotionItem::OnRemainTimeUpdate(const void*, const Base::EventArgs&) {
    if (_remainTime <= 0) return;
    --_remainTime;
    ShowRemainTime();
    // A tick never reopens a purchase while the connection is down.
    if (_purchaseButton) _purchaseButton->SetIsEnable(!_connectionLost);
}

// Makes the texts visible that UpdateData had hidden for a row with a picture.
void PromotionItem::OnDownloadImage(const void*, const Base::EventArgs&) {
    if (_infoCanvasGroup) _infoCanvasGroup->SetAlpha(1.0f);
}

void PromotionItem::OnClickPurchase(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    const auto promotions = Module<WS::Promotion::PromotionManager>();
    // A purchase that could not start has no outcome to wait for.
    if (!promotions || !promotions->PurchaseItem(_itemId)) return;
    // Put up only after the purchase has started. The popup's purchased and payment-failed
    // handlers take it down, not the row, which may have been recycled by then.
    if (auto* popups = PopupManager::Instance()) popups->ShowLoading(PopupName::None);
}

void PromotionItem::OnConnectionLost(const void*, const Base::EventArgs&) {
    _connectionLost = true;
    if (_purchaseButton) _purchaseButton->SetIsEnable(false);
}

void PromotionItem::OnConnectionLive(const void*, const Base::EventArgs&) {
    _connectionLost = false;
    if (_purchaseButton) _purchaseButton->SetIsEnable(true);
}

} // namespace Com::Ombrix::View::Popup::Shop

namespace Com::Ombrix::View::Popup {

// ---- ShopPopup

void ShopPopup::OnInit() {
    BasePopup::OnInit();
    if (TabGroup) TabGroup->Init();
    // The list needs its delegate before it gets a row count, because it asks the delegate for the
    // type, size and data of the rows. SetSizeData is first called after this, once the popup is
    // shown.
    if (_enhancedScroll) _enhancedScroll->Init(this);
}

// Settles for whom the shop is opened and fills the header. The rows wait for OnShowComplete,
// which needs the account chosen here to decide between promotions and packages.
void ShopPopup::OnShow() {
    BasePopup::OnShow();
    Helper::AnalyticsHelper::Instance().TrackShopScreenOpen();
    // Hidden until OnShowComplete knows whether there is a promotion to offer.
    ShowTabBar(false);
    // The pointer form of any_cast gives null for data of another type, where the value form would
    // throw.
    const auto* table = std::any_cast<Base::Table>(&Data());
    if (!Data().has_value()) {
        SetText(Title, Translate("SHOP_POPUP_TITLE"));
        // Clears the recipient of an earlier gift, so that an ordinary opening sells to the player
        // again.
        _toAccountId = -1;
    } else if (table && table->Find(KEY_TO_ACCOUNT_ID)) {
        const int id = table->GetInt(KEY_TO_ACCOUNT_ID, -1);
        // Only a real account receives a gift.
        _toAccountId = id > 0 ? id : -1;
        // An id of 42 gives the offer title. An id of 0 or -7 was turned into -1 above and gives
        // the ordinary one.
        SetText(Title, Translate(_toAccountId == -1 ? "SHOP_POPUP_TITLE" : "SHOP_POPUP_OFFER_TITLE"));
    }
    // Without the credit module the header shows 0 chips and the VIP object is hidden.
    const auto credit = Module<WS::Credit::CreditManager>();
    SetText(_chipText, std::to_string(credit ? credit->Chip() : 0));
    if (_vipObject) _vipObject->SetActive(credit && credit->IsNonVip());
}

// Picks the first tab. Promotions come first when there are any, but not in a gift shop, which
// goes directly to the packages.
void ShopPopup::OnShowComplete() {
    const auto promotions = Module<WS::Promotion::PromotionManager>();
    if (promotions && promotions->HasPromotion() && _toAccountId == -1) {
        ShowTabBar(true);
        // Nothing is loaded in this branch. OnTabIndexChanged asks the module for a reload, and
        // OnLoadComplete fills the list when that is done.
        if (TabGroup) TabGroup->SetIndex(PromotionTab);
    } else {
        // The index is set before the packages are loaded because GetType and GetSizeItem go by
        // the selected tab. With another tab selected, the list would be told to make promotion
        // rows for package data.
        if (TabGroup) TabGroup->SetIndex(PackageTab);
        ShowTabBar(false);
        // Called directly, so the packages appear whether or not SetIndex raised a change.
        LoadShopPackages();
    }
}

// Empties both vectors and the list, but keeps the measured row size and aspect: the templates
// stay the same from one opening to the next.
void ShopPopup::OnHide() {
    if (TabGroup) TabGroup->Reset();
    _promotions.clear();
    _packages.clear();
    if (_enhancedScroll) _enhancedScroll->ClearAll();
}

// Each Add here has its Remove in OnRemoveEvent. A new subscription needs a line in both, since
// the handlers are bound to this popup's address.
void ShopPopup::OnAddEvent() {
    if (const auto credit = Module<WS::Credit::CreditManager>()) {
        credit->UpdateCreditHandler.Add(this, &ShopPopup::OnCreditUpdated);
        credit->VipStatusUpdatedHandler.Add(this, &ShopPopup::OnVipStatusChange);
    }
    if (const auto promotions = Module<WS::Promotion::PromotionManager>()) {
        promotions->RemovePromotionHandler.Add(this, &ShopPopup::OnRemovePromotion);
        promotions->UpdatePromotionHandler.Add(this, &ShopPopup::OnUpdatePromotion);
        promotions->LoadCompleteHandler.Add(this, &ShopPopup::OnLoadComplete);
        promotions->PurchasedItemHandler.Add(this, &ShopPopup::OnPromotionPurchased);
        promotions->PaymentFailedHandler.Add(this, &ShopPopup::OnPaymentFailed);
    }
    if (const auto shop = Module<WS::Shop::ShopManager>()) {
        shop->PurchasedItemHandler.Add(this, &ShopPopup::OnShopPurchased);
        // The same handler serves both modules. It does not look at the sender, because a failed
        // payment ends the same way for packages and promotions.
        shop->PaymentFailedHandler.Add(this, &ShopPopup::OnPaymentFailed);
    }
    if (TabGroup) TabGroup->ChangeHandler.Add(this, &ShopPopup::OnTabIndexChanged);
}

void ShopPopup::OnRemoveEvent() {
    if (const auto credit = Module<WS::Credit::CreditManager>()) {
        credit->UpdateCreditHandler.Remove(this, &ShopPopup::OnCreditUpdated);
        credit->VipStatusUpdatedHandler.Remove(this, &ShopPopup::OnVipStatusChange);
    }
    if (const auto promotions = Module<WS::Promotion::PromotionManager>()) {
        promotions->RemovePromotionHandler.Remove(this, &ShopPopup::OnRemovePromotion);
        promotions->UpdatePromotionHandler.Remove(this, &ShopPopup::OnUpdatePromotion);
        promotions->LoadCompleteHandler.Remove(this, &ShopPopup::OnLoadComplete);
        promotions->PurchasedItemHandler.Remove(this, &ShopPopup::OnPromotionPurchased);
        promotions->PaymentFailedHandler.Remove(this, &ShopPopup::OnPaymentFailed);
    }
    if (const auto shop = Module<WS::Shop::ShopManager>()) {
        shop->PurchasedItemHandler.Remove(this, &ShopPopup::OnShopPurchased);
        shop->PaymentFailedHandler.Remove(this, &ShopPopup::OnPaymentFailed);
    }
    if (TabGroup) TabGroup->ChangeHandler.Remove(this, &ShopPopup::OnTabIndexChanged);
}

// The tab bar and the VIP label read in the player's language.
void ShopPopup::OnChangeLanguage() {
    if (TabGroup) {
        const auto& tabs = TabGroup->Tabs;
        // The size is tested against the index, so a bar with one tab gets its first label and the
        // second is skipped. Empty entries are passed over too.
        if (tabs.size() > PromotionTab && tabs[PromotionTab]) tabs[PromotionTab]->SetLabel(Translate("SHOP_POPUP_TAB_PROMOTIONS"));
        if (tabs.size() > PackageTab && tabs[PackageTab]) tabs[PackageTab]->SetLabel(Translate("SHOP_POPUP_TAB_PACKAGES"));
    }
    // The popup holds the VIP label as a game object because it mainly switches it on and off. The
    // text component is fetched from it only here.
    if (_vipObject)
        if (auto* vip = _vipObject->GetComponent<Engine::Gui::RichTextLabel>()) vip->SetText(Translate("SHOP_POPUP_VIP_LABEL"));
}

// Gives -1 without a tab group, a value equal to neither tab constant.
int ShopPopup::SelectedTab() const { return TabGroup ? TabGroup->Index() : -1; }

// Only shows or hides the bar. Choosing a tab is a separate step through SetIndex, and that works
// out which rows the list asks for.
void ShopPopup::ShowTabBar(bool shown) {
    if (TabGroup) TabGroup->GetGameObject()->SetActive(shown);
}

// Takes a fresh copy from the module and orders it by rising Credit: 500, 100, 300 becomes 100,
// 300, 500. The stable sort leaves packages of equal Credit in the module's order. Without the
// module the list is given zero rows.
void ShopPopup::LoadShopPackages() {
    _packages.clear();
    if (const auto shop = Module<WS::Shop::ShopManager>()) _packages = shop->Packages();
    std::stable_sort(_packages.begin(), _packages.end(),
                     [](const WS::Shop::ShopItemData& a, const WS::Shop::ShopItemData& b) { return a.Credit < b.Credit; });
    if (!_enhancedScroll) return;
    // Comes after the sort, because the list will ask for rows by their index in the sorted
    // vector.
    _enhancedScroll->SetSizeData(static_cast<int>(_packages.size()));
    // Each load sets the same scroll position again, so the player's place in the list is not
    // kept.
    _enhancedScroll->SetScrollNormalizedPosition(1);
}

// Copies the shared pointers, so the packages in the list stay alive even if the module drops
// them.
void ShopPopup::LoadPromotionPackages() {
    _promotions.clear();
    if (const auto promotions = Module<WS::Promotion::PromotionManager>()) _promotions = promotions->Promotions();
    // Must happen before the sort and before the rows are counted: the comparison and SetData both
    // dereference the entries without a test.
    std::erase(_promotions, nullptr);
    // The highest Rate comes first, the reverse of the direction used for packages: 50, 200, 100
    // becomes 200, 100, 50. Equal rates keep the module's order.
    std::stable_sort(_promotions.begin(), _promotions.end(), [](const auto& a, const auto& b) { return a->Rate > b->Rate; });
    if (!_enhancedScroll) return;
    _enhancedScroll->SetSizeData(static_cast<int>(_promotions.size()));
    _enhancedScroll->SetScrollNormalizedPosition(1);
}

void ShopPopup::OnTabIndexChanged(const void*, const Base::EventArgs&) {
    // Any index other than PackageTab is handled as the promotion tab, here and in the analytics
    // call below.
    const bool packages = SelectedTab() == PackageTab;
    if (packages) {
        LoadShopPackages();
    } else {
        // The rows go first, so that none stays on screen for a promotion that is about to leave
        // the vector.
        if (_enhancedScroll) _enhancedScroll->ClearAll();
        // The promotion tab always shows a fresh load; the list fills when it completes.
        _promotions.clear();
        if (const auto promotions = Module<WS::Promotion::PromotionManager>()) promotions->ReloadPromotion();
    }
    Helper::AnalyticsHelper::Instance().TrackShopOpenTab(packages ? "shop" : "promotion");
}

// Brings tabs and list in line with a finished promotion load. Without promotions the shop falls
// back to the packages and hides the bar; on the promotion tab it fills the list; on the package
// tab it moves the player to the promotions.
void ShopPopup::OnLoadComplete(const void*, const Base::EventArgs&) {
    const auto promotions = Module<WS::Promotion::PromotionManager>();
    const bool hasPromotion = promotions && promotions->HasPromotion();
    if (!hasPromotion) {
        if (SelectedTab() == PromotionTab && TabGroup) TabGroup->SetIndex(PackageTab);
        ShowTabBar(false);
    } else if (SelectedTab() == PromotionTab) {
        LoadPromotionPackages();
    } else if (SelectedTab() == PackageTab && TabGroup) {
        // The list is not filled here. The change of tab leads to another reload through
        // OnTabIndexChanged, and its completion finds the promotion tab selected and takes the
        // branch above, so this does not go round again.
        TabGroup->SetIndex(PromotionTab);
    }
}

void ShopPopup::OnUpdatePromotion(const void*, const Base::EventArgs&) {
    const auto promotions = Module<WS::Promotion::PromotionManager>();
    // Acts only when the module holds more promotions than the popup: 3 against 2 goes on, 2
    // against 2 returns. While the popup's own vector is empty, a single promotion is enough.
    if (!promotions || promotions->Promotions().size() <= _promotions.size()) return;
    LoadPromotionPackages();
    ShowTabBar(true);
    if (TabGroup) TabGroup->SetIndex(PromotionTab);
}

// Follows a removal according to the tab in view. With three rows on the promotion tab and two
// promotions left, the list is loaded again; with none left, the shop turns to the packages.
void ShopPopup::OnRemovePromotion(const void*, const WS::Promotion::PromotionEventArgs&) {
    const auto promotions = Module<WS::Promotion::PromotionManager>();
    // A missing module counts as no promotions left.
    const std::size_t left = promotions ? promotions->Promotions().size() : 0;
    if (SelectedTab() == PackageTab) {
        // The list is showing packages at this point, so only the bar has to follow.
        ShowTabBar(left > 0);
        if (left == 0) _promotions.clear();
    } else if (SelectedTab() == PromotionTab) {
        if (left > 0 && left < _promotions.size()) {
            LoadPromotionPackages();
        } else {
            _promotions.clear();
            // The tab is set before the packages are loaded, for the same reason as in
            // OnShowComplete.
            if (TabGroup) TabGroup->SetIndex(PackageTab);
            ShowTabBar(false);
            LoadShopPackages();
        }
    }
}

void ShopPopup::OnVipStatusChange(const void*, const WS::Credit::VipStatusUpdatedArgs& args) {
    // The object is meant for players without VIP status, matching the IsNonVip test in OnShow.
    if (_vipObject) _vipObject->SetActive(!args.IsVip);
}

void ShopPopup::OnCreditUpdated(const void*, const WS::Credit::UpdateCreditEventArgs& args) {
    // Shows the amount carried by the event and does not ask the credit module again.
    SetText(_chipText, std::to_string(args.Value));
}

// The popup takes the loading down because it outlasts its rows: the row that started the purchase
// may have been recycled before the outcome arrives.
void ShopPopup::OnShopPurchased(const void*, const WS::Shop::PurchaseItemArgs&) { ReleaseOneLoading(); }

void ShopPopup::OnPromotionPurchased(const void*, const WS::Promotion::PurchaseItemArgs&) { ReleaseOneLoading(); }

void ShopPopup::OnPaymentFailed(const void*, const Base::EventArgs&) { ReleaseOneLoading(); }

// ---- list delegate

Shop::Scroll::IEnhancedScrollItem* ShopPopup::CreateObject(Shop::Scroll::EnhancedScroll& scroll, Shop::Scroll::ItemType type) {
    // The type is the key that GetType gave the list. Any key other than the one for ShopItem
    // makes a promotion row.
    const bool package = type == Shop::Scroll::ItemType(typeid(Shop::ShopItem));
    Engine::GameObject* object = Engine::Object::Instantiate(package ? _baseShopItem : _basePromotionItem, scroll.GetTransform());
    // Null tells the list that the template could not be copied. Otherwise it gets the row
    // component, while the game object made here remains until something destroys it, as the row's
    // Dispose does.
    if (!object) return nullptr;
    if (package) return object->GetComponent<Shop::ShopItem>();
    return object->GetComponent<Shop::PromotionItem>();
}

Shop::Scroll::ItemType ShopPopup::GetType(Shop::Scroll::EnhancedScroll&, int) {
    // The index plays no part: at any one time the rows are all of the kind that belongs to the
    // selected tab.
    return SelectedTab() == PackageTab ? Shop::Scroll::ItemType(typeid(Shop::ShopItem))
                                       : Shop::Scroll::ItemType(typeid(Shop::PromotionItem));
}

// Goes by the actual class of the row and not by the selected tab, so a row left over from the
// other tab is still filled from the matching vector. An index outside that vector leaves the row
// untouched.
void ShopPopup::SetData(Shop::Scroll::EnhancedScroll&, Shop::Scroll::IEnhancedScrollItem& item, int indexData) {
    if (indexData < 0) return;
    const auto at = static_cast<std::size_t>(indexData);
    if (auto* package = dynamic_cast<Shop::ShopItem*>(&item)) {
        if (at < _packages.size()) package->UpdateData(_packages[at], _toAccountId, indexData);
    } else if (auto* promotion = dynamic_cast<Shop::PromotionItem*>(&item)) {
        if (at < _promotions.size()) promotion->UpdateData(*_promotions[at], indexData);
    }
}

// Package rows have one fixed size, while promotion rows are fitted to the list. With a list 720
// wide and an aspect of 700 / 110, about 6.36, a promotion row becomes 720 wide and about 113
// high. An index outside the current vector gets an empty size.
Engine::Vector2 ShopPopup::GetSizeItem(Shop::Scroll::EnhancedScroll& scroll, int indexData) {
    if (SelectedTab() != PromotionTab) {
        if (indexData < 0 || static_cast<std::size_t>(indexData) >= _packages.size()) return {};
        return PackageSize();
    }
    if (indexData < 0 || static_cast<std::size_t>(indexData) >= _promotions.size()) return {};
    // The promotion row spans the list's width at its picture's aspect.
    const auto* rect = dynamic_cast<Engine::Gui::RectTransform*>(scroll.GetTransform());
    const float width = rect ? rect->GetRect().width : 0;
    const float aspect = PromotionAspect();
    // The test keeps a template without an aspect from causing a division by zero.
    return aspect > 0 ? Engine::Vector2{width, width / aspect} : Engine::Vector2{};
}

// Makes a temporary row from the template, reads its preferred size and destroys it at once, so it
// does not linger under the popup. Later calls return the stored size.
Engine::Vector2 ShopPopup::PackageSize() {
    if (!_packageSize) {
        // Stored before measuring, so a template that cannot be copied is remembered as an empty
        // size and not copied again on each call.
        _packageSize = Engine::Vector2{};
        if (Engine::GameObject* copy = Engine::Object::Instantiate(_baseShopItem, GetTransform())) {
            if (auto* row = copy->GetComponent<Shop::ShopItem>()) _packageSize = row->GetSize();
            Engine::Object::DestroyImmediate(copy);
        }
    }
    return *_packageSize;
}

// Measured like PackageSize, but from the aspect fitter. A template without one leaves 0, and
// GetSizeItem then gives the promotion rows an empty size.
float ShopPopup::PromotionAspect() {
    if (!_promotionAspect) {
        _promotionAspect = 0.0f;
        if (Engine::GameObject* copy = Engine::Object::Instantiate(_basePromotionItem, GetTransform())) {
            if (auto* fitter = copy->GetComponent<Engine::Gui::AspectRatioFitter>()) _promotionAspect = fitter->AspectRatio();
            Engine::Object::DestroyImmediate(copy);
        }
    }
    return *_promotionAspect;
}

} // namespace Com::Ombrix::View::Popup
