/*
 * Shows the normal or special totem offer, as the totem module reports it, and turns an accepted
 * offer into an ad and a reward claim. UpdateUI and CheckTotem each read the variant into
 * _isSpecial, which SetTitle then uses without asking the module. A RewardLoaded event leads back
 * to CheckTotem, so a changed amount reaches the open popup.
 */
#include "screens/shop/StartTotemPopup.h"

#include "ui/popup/PopupManager.h"

#include "core/ads/AdsAdapter.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "platform/base/StringUtil.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "webservice/core/WSManager.h"
#include "webservice/totem/TotemManager.h"

#include <memory>
#include <string>

namespace Com::Ombrix::View::Popup {

namespace {
using WebService::Totem::TotemManager;

// Gives null when there is no web service manager, so callers test the result before using it.
std::shared_ptr<TotemManager> Totem() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<TotemManager>() : nullptr;
}

// The claim outlives the popup, which is closed while the ad shows.
void ClaimReward(const std::weak_ptr<TotemManager>& totem) {
    // The lock keeps the module alive during the call; if it is already gone, nothing is claimed.
    if (const auto live = totem.lock()) live->ClaimReward();
}
} // namespace

void StartTotemPopup::OnShow() {
    BasePopup::OnShow();
    Helper::AnalyticsHelper::Instance().TrackTotemOpen();
    UpdateUI();
    CheckTotem();
}

void StartTotemPopup::UpdateUI() {
    const auto totem = Totem();
    _isSpecial = totem && totem->IsSpecial();
    const std::size_t index = _isSpecial ? 1 : 0;
    // With one sprite and the special variant, 1 < 1 fails and the icon keeps its present picture.
    if (_icon && index < _sprites.size()) {
        _icon->SetSprite(_sprites[index]);
        _icon->SetNativeSize();
    }
    SetTitle();
}

// Puts the amount in place of the [CHIP] mark in the translated text: a reward of 500 reads as
// "500".
void StartTotemPopup::CheckTotem() {
    const auto totem = Totem();
    _isSpecial = totem && totem->IsSpecial();
    const int reward = totem ? totem->Reward() : -1;
    if (Content)
        Content->SetText(Base::ReplaceAll(
            Language::Translate(_isSpecial ? "START_TOTEM_POPUP_CONTENT_SPECIAL" : "START_TOTEM_POPUP_CONTENT"), "[CHIP]",
            std::to_string(reward)));
}

void StartTotemPopup::SetTitle() {
    if (Title) Title->SetText(Language::Translate(_isSpecial ? "START_TOTEM_POPUP_TITLE_SPECIAL" : "START_TOTEM_POPUP_TITLE"));
}

// The title follows the variant shown, also after a language change.
void StartTotemPopup::OnChangeLanguage() { SetTitle(); }

void StartTotemPopup::OnAddEvent() {
    if (AcceptTotemButton) AcceptTotemButton->ClickHandler.Add(this, &StartTotemPopup::OnClickAccept);
    if (const auto totem = Totem()) totem->RewardLoaded.Add(this, &StartTotemPopup::OnLoadReward);
}

void StartTotemPopup::OnRemoveEvent() {
    if (AcceptTotemButton) AcceptTotemButton->ClickHandler.Remove(this, &StartTotemPopup::OnClickAccept);
    if (const auto totem = Totem()) totem->RewardLoaded.Remove(this, &StartTotemPopup::OnLoadReward);
}

void StartTotemPopup::OnLoadReward(const void*, const Base::EventArgs&) { CheckTotem(); }

void StartTotemPopup::OnClickAccept(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    // The popup is hidden before the ad starts, so what runs after the ad must not depend on this
    // object.
    if (auto* popups = PopupManager::Instance()) popups->HidePopup(this, false, true);
    ShowAds();
}

void StartTotemPopup::ShowAds() {
    auto* ads = Core::GlobalManager::Ads();
    if (ads && ads->IsInterstitialReady()) {
        Helper::AnalyticsHelper::Instance().TrackTotemStart();
        // Captures the module weakly and not the popup, so a pending ad keeps neither of them
        // alive.
        ads->ShowInterstitial([totem = std::weak_ptr<TotemManager>(Totem())] { ClaimReward(totem); });
        return;
    }
    // Requests an ad for a later try; the current one still ends with the message.
    if (ads) ads->FetchInterstitial();
    if (auto* popups = PopupManager::Instance()) popups->ShowLocalizedErrorMessage("MESSAGE_POPUP_TOTEM_TRY_AGAIN");
}

} // namespace Com::Ombrix::View::Popup
