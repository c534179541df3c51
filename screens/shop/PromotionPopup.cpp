/*
 * Presents one promotion package, handed over in the opening data, and sells it through the
 * PromotionManager module. OnShow takes the package out of the table, keeps its id in `_itemId`
 * and asks the module whether it is still available. That id then links the popup to the module:
 * the purchase is started with it, and availability and removal events for other ids are ignored.
 * The content and the ray come up with the background image's load event, and the realtime
 * connection's events switch the get button off and on.
 */
#include "screens/shop/PromotionPopup.h"

#include "ui/popup/PopupManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/config/IGameConfig.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "platform/base/Format.h"
#include "platform/base/StringUtil.h"
#include "platform/engine/GameObject.h"
#include "realtime/SmartfoxManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/promotion/PromotionManager.h"
#include "webservice/promotion/PromotionPackage.h"

#include <string>

namespace Com::Ombrix::View::Popup {

namespace {
using WebService::Promotion::PromotionManager;

// Null when there is no service manager; callers then skip the module and the popup works without
// its events.
std::shared_ptr<PromotionManager> Promotions() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<PromotionManager>() : nullptr;
}
} // namespace

// Builds the table that OnShow unpacks. The value must go in as exactly a Package, because
// any_cast matches the stored type exactly and gives null for another, even a convertible one.
Base::Table PromotionPopup::BuildParam(Package promotionData) {
    Base::Table table;
    table.Set(PROMOTION_DATA, std::move(promotionData));
    return table;
}

void PromotionPopup::OnShow() {
    BasePopup::OnShow();
    Helper::AnalyticsHelper::Instance().TrackPromotionOpenScreen();
    const auto* data = std::any_cast<Base::Table>(&Data());
    // Each step may come back null: no table, no such key, or a value of another type. The pointer
    // form of any_cast reports a mismatch as null, where the reference form would throw.
    const std::any* found = data ? data->Find(PROMOTION_DATA) : nullptr;
    const Package* package = found ? std::any_cast<Package>(found) : nullptr;
    if (package && *package) {
        // Set before CheckAvailable, because OnCheckAvailable compares the reply with this id and
        // would drop a reply that came during the call.
        _itemId = (*package)->Id;
        if (const auto module = Promotions()) module->CheckAvailable(_itemId);
        UpdatePromotion(**package);
        if (_background) _background->DownloadImage((*package)->Image);
    }
    if (_ray) _ray->SetActive(false);
    if (_contentPopup) _contentPopup->SetActive(false);
    if (GetButton) GetButton->SetIsEnable(true);
}

void PromotionPopup::OnHide() {
    if (_background) _background->Reset();
}

// The figures are shown as the package gives them, and nothing is calculated here. With Credit
// 1000, Rate 50 and Total 1500, the old credit reads 1000, the rate 50 and the new credit 1500.
void PromotionPopup::UpdatePromotion(const WebService::Promotion::PromotionPackage& promotion) {
    if (_rateText) _rateText->SetText(std::to_string(promotion.Rate));
    if (_oldCreditText) _oldCreditText->SetText(std::to_string(promotion.Credit));
    if (_newCreditText) _newCreditText->SetText(std::to_string(promotion.Total));
    if (_titleText) _titleText->SetText(promotion.Title);
    if (_contentText) _contentText->SetText(promotion.Description);
    if (_priceText) _priceText->SetText(GetPrice(promotion.Price));
}

// Joins number and symbol with a space and puts them in place of the [PRICE] mark: 5 and EUR turn
// "Only [PRICE]" into "Only 5 EUR". Without a features config the symbol is left empty.
std::string PromotionPopup::GetPrice(float price) {
    const auto& features = Core::GlobalManager::featuresConfig();
    const std::string symbol = features ? features->CurrencySymbol() : std::string();
    return Base::ReplaceAll(Language::Translate("PROMOTION_POPUP_PRICE"), "[PRICE]", Base::Format("{0} {1}", price, symbol));
}

void PromotionPopup::OnChangeLanguage() {
    if (GetButtonLabel) GetButtonLabel->SetText(Language::Translate("PROMOTION_POPUP_GET_BUTTON"));
}

void PromotionPopup::OnAddEvent() {
    if (GetButton) GetButton->ClickHandler.Add(this, &PromotionPopup::OnClickGet);
    if (_background) _background->LoadImageHandler.Add(this, &PromotionPopup::OnDownloadImage);
    if (const auto module = Promotions()) {
        module->RemovePromotionPopupHandler.Add(this, &PromotionPopup::OnPromotionRemoved);
        module->PurchasedItemHandler.Add(this, &PromotionPopup::OnPurchasedItem);
        module->PaymentFailedHandler.Add(this, &PromotionPopup::OnPaymentFailed);
        module->CheckAvailableHandler.Add(this, &PromotionPopup::OnCheckAvailable);
    }
    if (const auto& sf = Core::GlobalManager::sfManager()) {
        sf->ConnectionLostHandler.Add(this, &PromotionPopup::OnConnectionLost);
        sf->ConnectionLiveHandler.Add(this, &PromotionPopup::OnConnectionLive);
    }
}

// Has to undo each Add of OnAddEvent with the same object and method, as the module and the
// connection are not owned by the popup and can go on raising events after it closes.
void PromotionPopup::OnRemoveEvent() {
    if (GetButton) GetButton->ClickHandler.Remove(this, &PromotionPopup::OnClickGet);
    if (_background) _background->LoadImageHandler.Remove(this, &PromotionPopup::OnDownloadImage);
    if (const auto module = Promotions()) {
        module->RemovePromotionPopupHandler.Remove(this, &PromotionPopup::OnPromotionRemoved);
        module->PurchasedItemHandler.Remove(this, &PromotionPopup::OnPurchasedItem);
        module->PaymentFailedHandler.Remove(this, &PromotionPopup::OnPaymentFailed);
        module->CheckAvailableHandler.Remove(this, &PromotionPopup::OnCheckAvailable);
    }
    if (const auto& sf = Core::GlobalManager::sfManager()) {
        sf->ConnectionLostHandler.Remove(this, &PromotionPopup::OnConnectionLost);
        sf->ConnectionLiveHandler.Remove(this, &PromotionPopup::OnConnectionLive);
    }
}

void PromotionPopup::OnDownloadImage(const void*, const Base::EventArgs&) {
    if (_contentPopup) _contentPopup->SetActive(true);
    if (_ray) _ray->SetActive(true);
}

void PromotionPopup::OnClickGet(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    // Owned by the popup, so that closing it takes the loading popup away with it. A purchase that
    // cannot start raises no event: nothing is waited for.
    const auto module = Promotions();
    if (module && module->PurchaseItem(_itemId))
        if (auto* popups = PopupManager::Instance()) popups->ShowLoading(this);
    // Sent for each click, whether or not the purchase could start.
    Helper::AnalyticsHelper::Instance().TrackPromotionViewItem(_itemId);
}

void PromotionPopup::OnCheckAvailable(const void*, const WebService::Promotion::CheckAvailableArgs& args) {
    // Closes only on a refusal for the promotion on show. While 7 is shown, a reply for 9 is
    // ignored, a reply that 7 is available changes nothing, and one that 7 is unavailable closes
    // the popup.
    if (args.ItemId != _itemId || args.IsAvailable) return;
    if (auto* popups = PopupManager::Instance()) popups->HidePopup(this, false, true);
}

void PromotionPopup::OnPromotionRemoved(const void*, const WebService::Promotion::PromotionEventArgs& args) {
    if (args.Id != _itemId) return;
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    // The promotion can be withdrawn while a purchase is awaited, so the loading popup is released
    // before the popup itself closes.
    popups->HideLoading(this);
    popups->HidePopup(this, false, true);
}

void PromotionPopup::OnPurchasedItem(const void*, const WebService::Promotion::PurchaseItemArgs&) {
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    popups->HideLoading(this);
    popups->HidePopup(this, false, true);
}

// The popup stays open after a failed payment, so the player can try again.
void PromotionPopup::OnPaymentFailed(const void*, const Base::EventArgs&) {
    if (auto* popups = PopupManager::Instance()) popups->HideLoading(this);
}

// Stops new purchases from being started here while the connection is down; a loading popup
// already up is left alone.
void PromotionPopup::OnConnectionLost(const void*, const Base::EventArgs&) {
    if (GetButton) GetButton->SetIsEnable(false);
}

void PromotionPopup::OnConnectionLive(const void*, const Base::EventArgs&) {
    if (GetButton) GetButton->SetIsEnable(true);
}

} // namespace Com::Ombrix::View::Popup
