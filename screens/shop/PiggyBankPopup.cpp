/*
 * Fills the popup from the PiggyBankManager module's current piggy bank and starts its purchase.
 * UpdatePiggyBank sets the texts and requests the background, and the content stays hidden until
 * the image's load event arrives. Module events drive the rest: a reload fills the popup again, a
 * time update moves the boost countdown, and a purchase or a failed payment takes down the loading
 * popup that OnClickPurchase put up. The realtime connection's events switch the purchase button
 * off and on.
 */
#include "screens/shop/PiggyBankPopup.h"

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
#include "webservice/piggybank/PiggyBankManager.h"

#include <memory>
#include <string>

namespace Com::Ombrix::View::Popup {

namespace {
using WebService::PiggyBank::PiggyBankManager;

// Null when there is no service manager, so callers test the result before using it. The module is
// looked up on each call and not stored in the popup.
std::shared_ptr<PiggyBankManager> Piggy() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<PiggyBankManager>() : nullptr;
}

std::string CurrencySymbol() {
    const auto& features = Core::GlobalManager::featuresConfig();
    return features ? features->CurrencySymbol() : std::string();
}

// Accepts null, so callers can hand over the pointer of a widget reference that is not set.
void SetShown(Engine::Component* component, bool shown) {
    if (component) component->GetGameObject()->SetActive(shown);
}
} // namespace

void PiggyBankPopup::OnShow() {
    BasePopup::OnShow();
    Helper::AnalyticsHelper::Instance().TrackPiggyBankOpen();
    UpdatePiggyBank();
}

void PiggyBankPopup::UpdatePiggyBank() {
    // Hidden before anything else, so that neither old values nor a half-filled layout are seen
    // while the background loads. With no piggy bank the method returns below and the content
    // stays hidden.
    if (_content) _content->SetActive(false);
    const auto module = Piggy();
    const auto piggy = module ? module->Piggy() : nullptr;
    if (!piggy) return;
    if (_title) _title->SetText(piggy->Title());
    if (_description) _description->SetText(piggy->Description());
    // The translated text carries a [PRICE] mark. With a price of 5 and the symbol EUR, the mark
    // is replaced by the number, a space and EUR.
    if (_purchaseLabel)
        _purchaseLabel->SetText(Base::ReplaceAll(Language::Translate("PURCHASE_PIGGY_BANK"), "[PRICE]",
                                                          Base::Format("{0} {1}", piggy->Price(), CurrencySymbol())));
    // With Amount 500 and Reward 800, a boosted piggy bank shows both 500 and 800; otherwise the
    // amount label is hidden and 800 stands alone. The countdown is not shown here but by the next
    // time update, which brings the remaining time with it.
    if (piggy->IsBoosted()) {
        SetShown(_amountLabel.Get(), true);
        if (_amountLabel) _amountLabel->SetText(std::to_string(piggy->Amount()));
    } else {
        SetShown(_countDown.Get(), false);
        SetShown(_amountLabel.Get(), false);
    }
    if (_finalAmountLabel) _finalAmountLabel->SetText(std::to_string(piggy->Reward()));
    // Completion comes back through LoadImageHandler to OnDownloadImage, which shows the content.
    if (_background) _background->DownloadImage(piggy->Image());
    if (_purchaseButton) _purchaseButton->SetIsEnable(true);
}

void PiggyBankPopup::OnAddEvent() {
    if (_purchaseButton) _purchaseButton->ClickHandler.Add(this, &PiggyBankPopup::OnClickPurchase);
    if (_background) _background->LoadImageHandler.Add(this, &PiggyBankPopup::OnDownloadImage);
    if (const auto module = Piggy()) {
        module->PurchasedItemHandler.Add(this, &PiggyBankPopup::OnPurchasedItem);
        module->PaymentFailedHandler.Add(this, &PiggyBankPopup::OnPaymentFailed);
        module->PiggyBankLoadedHandler.Add(this, &PiggyBankPopup::OnPiggyUpdated);
        module->RemainTimeUpdateHandler.Add(this, &PiggyBankPopup::OnRemainTimeUpdated);
    }
    if (const auto& sf = Core::GlobalManager::sfManager()) {
        sf->ConnectionLostHandler.Add(this, &PiggyBankPopup::OnConnectionLost);
        sf->ConnectionLiveHandler.Add(this, &PiggyBankPopup::OnConnectionLive);
    }
}

// Mirrors OnAddEvent entry by entry. A handler added there needs its removal here, or the module
// or connection would keep calling a popup that no longer listens.
void PiggyBankPopup::OnRemoveEvent() {
    if (_purchaseButton) _purchaseButton->ClickHandler.Remove(this, &PiggyBankPopup::OnClickPurchase);
    if (_background) _background->LoadImageHandler.Remove(this, &PiggyBankPopup::OnDownloadImage);
    if (const auto module = Piggy()) {
        module->PurchasedItemHandler.Remove(this, &PiggyBankPopup::OnPurchasedItem);
        module->PaymentFailedHandler.Remove(this, &PiggyBankPopup::OnPaymentFailed);
        module->PiggyBankLoadedHandler.Remove(this, &PiggyBankPopup::OnPiggyUpdated);
        module->RemainTimeUpdateHandler.Remove(this, &PiggyBankPopup::OnRemainTimeUpdated);
    }
    if (const auto& sf = Core::GlobalManager::sfManager()) {
        sf->ConnectionLostHandler.Remove(this, &PiggyBankPopup::OnConnectionLost);
        sf->ConnectionLiveHandler.Remove(this, &PiggyBankPopup::OnConnectionLive);
    }
}

void PiggyBankPopup::OnPiggyUpdated(const void*, const Base::EventArgs&) { UpdatePiggyBank(); }

void PiggyBankPopup::OnRemainTimeUpdated(const void*, const Base::EventArgs&) {
    const auto module = Piggy();
    const auto piggy = module ? module->Piggy() : nullptr;
    // The boost can end, or the piggy bank vanish, between two updates, so both are checked each
    // time and the countdown is taken away.
    if (!piggy || !piggy->IsBoosted()) {
        SetShown(_countDown.Get(), false);
        return;
    }
    SetShown(_countDown.Get(), true);
    if (_countDown) _countDown->UpdateRemainTime(piggy->BoostRemainTime());
}

void PiggyBankPopup::OnDownloadImage(const void*, const Base::EventArgs&) {
    if (_content) _content->SetActive(true);
}

void PiggyBankPopup::OnClickPurchase(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    auto* popups = PopupManager::Instance();
    // Shown before Buy, so that an outcome raised during that call finds the loading popup already
    // up and can remove it.
    if (popups) popups->ShowLoading(this);
    const auto module = Piggy();
    // Nothing to sell: no module event would ever release the loading popup.
    if (!module || !module->Piggy()) {
        if (popups) popups->HideLoading(this);
        return;
    }
    module->Buy();
}

void PiggyBankPopup::OnPurchasedItem(const void*, const Base::EventArgs&) {
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    popups->HideLoading(this);
    // The loading popup is released first, then the popup that owns it is closed, since a bought
    // piggy bank leaves nothing to offer here.
    popups->HidePopup(this, false, true);
}

void PiggyBankPopup::OnPaymentFailed(const void*, const Base::EventArgs&) {
    if (auto* popups = PopupManager::Instance()) popups->HideLoading(this);
}

// Only the button changes: the popup stays open, and OnConnectionLive enables the button again.
void PiggyBankPopup::OnConnectionLost(const void*, const Base::EventArgs&) {
    if (_purchaseButton) _purchaseButton->SetIsEnable(false);
}

void PiggyBankPopup::OnConnectionLive(const void*, const Base::EventArgs&) {
    if (_purchaseButton) _purchaseButton->SetIsEnable(true);
}

} // namespace Com::Ombrix::View::Popup
