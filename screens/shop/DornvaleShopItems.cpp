/*
 * Fills and runs the shop's two kinds of row, chip packages and promotions. UpdateData subscribes
 * the row, writes its texts and starts its picture load; the picture arrives later through an
 * event. A click asks the web service module to buy, and once the purchase has started the loading
 * popup goes up and PurchaseStartedHandler tells the list. Losing the realtime connection disables
 * the buy button until it is live again. Subscriptions end when the row is disabled, and a package
 * row also holds a texture reference that it must release.
 */
#include "screens/shop/DornvaleShopItems.h"

#include "ui/look/LookArt.h"
#include "ui/picture/DownloadableImage.h"
#include "ui/picture/LoadingIcon.h"
#include "ui/picture/PictureSize.h"
#include "ui/popup/PopupManager.h"

#include "core/config/IGameConfig.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/SmartfoxManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/image/LoadImageHelper.h"
#include "webservice/meta/shop/ShopItemData.h"
#include "webservice/meta/shop/ShopManager.h"
#include "webservice/promotion/PromotionManager.h"
#include "webservice/promotion/PromotionPackage.h"

#include <string>

namespace Com::Ombrix::Dornvale::View::Popup {

namespace {

namespace WS = ::Com::Ombrix::WebService;
namespace Look = ::Com::Ombrix::View::Look;
using ::Com::Ombrix::Core::GlobalManager;
using ::Com::Ombrix::View::Component::LoadingIconManager;
using ::Com::Ombrix::View::PopupManager;
using ::Com::Ombrix::View::PopupName;

constexpr float LoadingIconDelay = 0.5f;

template <class T> std::shared_ptr<T> Module() {
    const auto& ws = GlobalManager::wsManager();
    return ws ? ws->GetModule<T>() : nullptr;
}

// Price, a space, then the currency symbol; with no features config the text ends after the space.
std::string PriceText(float price) {
    const auto& features = GlobalManager::featuresConfig();
    return Base::Format("{0} {1}", price, features ? features->CurrencySymbol() : std::string());
}

void SetText(const Engine::Ref<Engine::Gui::RichTextLabel>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

} // namespace

// The two text slots are reused for different units, which is why the unit labels are rewritten
// along with the numbers. One day, 5 hours and 30 minutes shows 1 DAYS 5 HOURS; 23 hours and 59
// minutes shows 23 HOURS 59 MINUTES. Each label may be null and is then skipped.
void ShowTimeLeft(Base::TimeSpan timeSpan, Engine::Gui::RichTextLabel* dayText, Engine::Gui::RichTextLabel* hourText,
                  Engine::Gui::RichTextLabel* dayLabel, Engine::Gui::RichTextLabel* hourLabel) {
    const auto set = [](Engine::Gui::RichTextLabel* label, const std::string& text) {
        if (label) label->SetText(text);
    };
    // From one whole day on, days and hours: the last day but one still reads as a day.
    if (timeSpan.Days() >= 1) {
        set(dayLabel, ::Com::Ombrix::Language::Translate("DAYS"));
        set(hourLabel, ::Com::Ombrix::Language::Translate("HOURS"));
        set(dayText, std::to_string(timeSpan.Days()));
        set(hourText, std::to_string(timeSpan.Hours()));
    } else {
        set(dayLabel, ::Com::Ombrix::Language::Translate("HOURS"));
        set(hourLabel, ::Com::Ombrix::Language::Translate("MINUTES"));
        set(dayText, std::to_string(timeSpan.Hours()));
        set(hourText, std::to_string(timeSpan.Minutes()));
    }
}

// ---- DornvaleShopItem

void DornvaleShopItem::UpdateData(const WS::Shop::ShopItemData& shopItemData, int offerAccountId, int index) {
    // Subscribed before the load below is requested, so an answer that comes at once still finds
    // its handler.
    AddEvent();
    _offerAccountId = offerAccountId;
    _itemId = shopItemData.Id;
    // A price not loaded yet is never offered for sale.
    _hasPrice = shopItemData.Price >= 0;
    // Stripes the list: rows 1, 3 and 5 show the background, rows 0, 2 and 4 do not.
    if (_background) _background->SetEnabled(index % 2 == 1);
    SetText(PurchaseButtonLabel, _hasPrice ? PriceText(shopItemData.Price) : std::string("-"));
    SetText(Chip, std::to_string(shopItemData.Credit));
    if (PurchaseButton) PurchaseButton->SetIsEnable(_hasPrice);

    // The loading icon sits under the picture's parent, because the picture's own object is
    // switched off while waiting. The same parent is used later to dispose of the icon.
    if (_iconChipImage) {
        _iconChipImage->GetGameObject()->SetActive(false);
        LoadingIconManager::Create(_iconChipImage->GetTransform()->Parent(), LoadingIconDelay);
        _iconChipImage->SetTexture(nullptr);
    }
    // A reused row lets go of its previous picture first. Token and address together then mark
    // which answer belongs to the present data.
    ReleaseTexture();
    _token = GetGameObject()->InstanceId();
    // Nothing to fetch: the look's pack at once, and no request that could only fail.
    if (shopItemData.Image.empty() || !WS::Image::LoadImageHelper::Instance()) {
        // With the address cleared, a late answer to an earlier request no longer matches and is
        // ignored.
        _url.clear();
        if (_iconChipImage) LoadingIconManager::Dispose(_iconChipImage->GetTransform()->Parent());
        ShowPicture(nullptr);
        return;
    }
    const auto& assets = GlobalManager::assetConfig();
    _url = Base::Format("{0}/{1}", assets ? assets->ImageHost() : std::string(), shopItemData.Image);
    const auto pixels = ::Com::Ombrix::View::Component::PictureSize::Of(_iconChipImage ? _iconChipImage->GetRectTransform() : nullptr);
    WS::Image::LoadImageHelper::Load(_url, _token, true, pixels.width, pixels.height);
}

void DornvaleShopItem::OnAddEvent() {
    if (PurchaseButton) PurchaseButton->ClickHandler.Add(this, &DornvaleShopItem::OnClickPurchase);
    if (auto* images = WS::Image::LoadImageHelper::Instance()) {
        images->DownloadImageHandler.Add(this, &DornvaleShopItem::OnDownloadImage);
        images->DownloadFailedHandler.Add(this, &DornvaleShopItem::OnDownloadFailed);
    }
    if (const auto& sf = GlobalManager::sfManager()) {
        sf->ConnectionLostHandler.Add(this, &DornvaleShopItem::OnConnectionLost);
        sf->ConnectionLiveHandler.Add(this, &DornvaleShopItem::OnConnectionLive);
    }
}

void DornvaleShopItem::OnRemoveEvent() {
    if (PurchaseButton) PurchaseButton->ClickHandler.Remove(this, &DornvaleShopItem::OnClickPurchase);
    if (auto* images = WS::Image::LoadImageHelper::Instance()) {
        images->DownloadImageHandler.Remove(this, &DornvaleShopItem::OnDownloadImage);
        images->DownloadFailedHandler.Remove(this, &DornvaleShopItem::OnDownloadFailed);
    }
    if (const auto& sf = GlobalManager::sfManager()) {
        sf->ConnectionLostHandler.Remove(this, &DornvaleShopItem::OnConnectionLost);
        sf->ConnectionLiveHandler.Remove(this, &DornvaleShopItem::OnConnectionLive);
    }
}

void DornvaleShopItem::OnDisable() {
    BaseView::OnDisable();
    RemoveEvent();
}

// A disabled row keeps its texture; it is released here or in Dispose. When both run, the texture
// is still released once, since ReleaseTexture does nothing after the reference is gone.
void DornvaleShopItem::OnDestroy() {
    RemoveEvent();
    BaseView::OnDestroy();
    ReleaseTexture();
}

void DornvaleShopItem::Dispose() {
    ReleaseTexture();
    Engine::Object::Destroy(GetGameObject());
}

// The member is emptied before Release is called, so a reference is given back once, even if the
// release leads back here.
void DornvaleShopItem::ReleaseTexture() {
    if (!_textureRef) return;
    auto held = std::move(_textureRef);
    _textureRef.reset();
    held->Release();
}

void DornvaleShopItem::OnDownloadImage(const void*, const WS::Image::DownloadedImageArgs& args) {
    const int* token = std::any_cast<int>(&args.Token);
    // Another row's picture, or the same URL asked by another view.
    if (!token || *token != _token || args.Url != _url) return;
    if (_iconChipImage) LoadingIconManager::Dispose(_iconChipImage->GetTransform()->Parent());
    // The new reference replaces any older one, which is released first; from here on the row has
    // to release the one it takes from the arguments.
    ReleaseTexture();
    _textureRef = args.TextureRef;
    ShowPicture(_textureRef ? _textureRef->GetTexture() : nullptr);
}

// A failure that arrives after a picture is already held is ignored, so it cannot replace that
// picture with the fallback.
void DornvaleShopItem::OnDownloadFailed(const void*, const WS::Image::DownloadedImageArgs& args) {
    const int* token = std::any_cast<int>(&args.Token);
    if (!token || *token != _token || args.Url != _url || _textureRef) return;
    if (_iconChipImage) LoadingIconManager::Dispose(_iconChipImage->GetTransform()->Parent());
    ShowPicture(nullptr);
}

// Both outcomes of a load end here, which also switches back on the object UpdateData hid. A null
// texture selects the look's chip pack.
void DornvaleShopItem::ShowPicture(std::shared_ptr<Engine::Texture> texture) {
    if (!_iconChipImage) return;
    _iconChipImage->GetGameObject()->SetActive(true);
    _iconChipImage->SetTexture(texture ? std::move(texture) : Look::ChipPack()->GetTexture());
}

// An offer account of -1 means buying for the player; any other value sends the purchase to that
// account. The loading popup is raised before the event, and the list that hears the event takes
// it down when the outcome arrives.
void DornvaleShopItem::OnClickPurchase(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    const auto shop = Module<WS::Shop::ShopManager>();
    if (!shop || !_hasPrice) return;
    const bool started =
        _offerAccountId == -1 ? shop->PurchaseItem(_itemId) : shop->PurchaseOfferItem(_itemId, _offerAccountId);
    // A purchase that could not start has no outcome to wait for.
    if (!started) return;
    if (auto* popups = PopupManager::Instance()) popups->ShowLoading(PopupName::None);
    PurchaseStartedHandler.Raise(this);
}

void DornvaleShopItem::OnConnectionLost(const void*, const Base::EventArgs&) {
    if (PurchaseButton) PurchaseButton->SetIsEnable(false);
}

// Returns to the price rule, not simply to enabled: a package shown as "-" stays disabled after a
// reconnect.
void DornvaleShopItem::OnConnectionLive(const void*, const Base::EventArgs&) {
    if (PurchaseButton) PurchaseButton->SetIsEnable(_hasPrice);
}

// ---- DornvalePromotionItem

void DornvalePromotionItem::OnInit() {
    // The callback holds a plain pointer to this row, and the row owns the timer. UpdateData sets
    // the real repeat count before starting it.
    _countdownTimer = std::make_unique<::Com::Ombrix::Helper::TimerManager::Timer>(
        1.0f, 0, [this](::Com::Ombrix::Helper::TimerManager::Timer&) { OnCountdownTimerHandler(); });
}

void DornvalePromotionItem::UpdateData(const WS::Promotion::PromotionPackage& data) {
    // Init must come first, since OnInit creates the timer started below.
    Init();
    AddEvent();
    _itemId = data.Id;
    if (const auto promotions = Module<WS::Promotion::PromotionManager>()) promotions->SeenShopPromotion(data.Id);
    if (PurchaseButton) PurchaseButton->SetIsEnable(true);
    SetText(_title, data.Title);
    SetText(_description, data.Description);
    SetText(PurchaseButtonLabel, PriceText(data.Price));
    SetText(_oldChipText, std::to_string(data.Credit));
    SetText(_newChipText, std::to_string(data.Total));
    SetText(_rateChipText, std::to_string(data.Rate));
    // Negative time counts as zero, which shows 0 HOURS 0 MINUTES and starts no timer. With 3725
    // seconds the timer gets 3725 repeats, and the row first shows 1 HOURS 2 MINUTES; six ticks
    // later 3719 seconds remain and it reads 1 HOURS 1 MINUTES.
    const auto remain = data.RemainTime > 0 ? data.RemainTime : 0;
    _timeSpanCountDown = Base::TimeSpan::FromSeconds(static_cast<double>(remain));
    GetTimeString(_timeSpanCountDown);
    if (_countdownTimer && remain > 0 && ::Com::Ombrix::Helper::TimerManager::Instance()) {
        _countdownTimer->Repeat = static_cast<int>(remain);
        _countdownTimer->StartTimer();
    }
    // A promotion with a picture hides its texts until OnDownloadImage reveals them; one without
    // shows them at once.
    if (_infoCanvasGroup) _infoCanvasGroup->SetAlpha(data.Image.empty() ? 1.0f : 0.0f);
    if (_downloadableImage) _downloadableImage->DownloadImage(data.Image);
}

void DornvalePromotionItem::GetTimeString(Base::TimeSpan timeSpan) {
    ShowTimeLeft(timeSpan, _dayText.Get(), _hourText.Get(), _dayLabel.Get(), _hourLabel.Get());
}

void DornvalePromotionItem::OnCountdownTimerHandler() {
    // Clamped at zero, so an extra tick cannot show a negative time.
    _timeSpanCountDown = _timeSpanCountDown - Base::TimeSpan::FromSeconds(1);
    if (_timeSpanCountDown < Base::TimeSpan::Zero()) _timeSpanCountDown = Base::TimeSpan::Zero();
    GetTimeString(_timeSpanCountDown);
}

void DornvalePromotionItem::OnAddEvent() {
    if (PurchaseButton) PurchaseButton->ClickHandler.Add(this, &DornvalePromotionItem::OnClickPurchaseButtonHandler);
    if (_downloadableImage) _downloadableImage->LoadImageHandler.Add(this, &DornvalePromotionItem::OnDownloadImage);
    if (const auto& sf = GlobalManager::sfManager()) {
        sf->ConnectionLostHandler.Add(this, &DornvalePromotionItem::OnConnectionLost);
        sf->ConnectionLiveHandler.Add(this, &DornvalePromotionItem::OnConnectionLive);
    }
}

void DornvalePromotionItem::OnRemoveEvent() {
    if (PurchaseButton)
        PurchaseButton->ClickHandler.Remove(this, &DornvalePromotionItem::OnClickPurchaseButtonHandler);
    if (_downloadableImage) _downloadableImage->LoadImageHandler.Remove(this, &DornvalePromotionItem::OnDownloadImage);
    if (const auto& sf = GlobalManager::sfManager()) {
        sf->ConnectionLostHandler.Remove(this, &DornvalePromotionItem::OnConnectionLost);
        sf->ConnectionLiveHandler.Remove(this, &DornvalePromotionItem::OnConnectionLive);
    }
}

void DornvalePromotionItem::OnDisable() {
    BaseView::OnDisable();
    RemoveEvent();
    if (_downloadableImage) _downloadableImage->Reset();
}

// The timer is stopped before the object is destroyed, as its callback writes to this row's
// labels.
void DornvalePromotionItem::Dispose() {
    if (_countdownTimer) _countdownTimer->StopTimer();
    if (_downloadableImage) _downloadableImage->Reset();
    Engine::Object::Destroy(GetGameObject());
}

void DornvalePromotionItem::OnDownloadImage(const void*, const Base::EventArgs&) {
    if (_infoCanvasGroup) _infoCanvasGroup->SetAlpha(1.0f);
}

void DornvalePromotionItem::OnClickPurchaseButtonHandler(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    const auto promotions = Module<WS::Promotion::PromotionManager>();
    if (!promotions) return;
    if (!promotions->PurchaseItem(_itemId)) return;
    if (auto* popups = PopupManager::Instance()) popups->ShowLoading(PopupName::None);
    PurchaseStartedHandler.Raise(this);
}

void DornvalePromotionItem::OnConnectionLost(const void*, const Base::EventArgs&) {
    if (PurchaseButton) PurchaseButton->SetIsEnable(false);
}

// Promotion rows keep no flag for a missing price, so the button is simply enabled again, as in
// UpdateData.
void DornvalePromotionItem::OnConnectionLive(const void*, const Base::EventArgs&) {
    if (PurchaseButton) PurchaseButton->SetIsEnable(true);
}

} // namespace Com::Ombrix::Dornvale::View::Popup
