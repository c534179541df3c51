/*
 * Offers two ways to play from one popup: the slot button closes it and opens the slot's own
 * popup, while the ads button shows an interstitial and then claims the timed reward. The ads side
 * is refreshed by UpdateAdsReward, which combines the amount from the reward module with the
 * adapter's readiness, on opening and whenever the module reports a reward loaded or claimed.
 * Between those moments the adapter's loaded and closed events switch just the button. ShowAds
 * checks readiness again at the tap, since an enabled button may be out of date.
 */
#include "screens/social/feedback/MinigamesPopup.h"

#include "screens/lobby/popup/PopupText.h"

#include "core/ads/AdsAdapter.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "ui/core/PrefabKit.h"
#include "ui/popup/PopupManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/totem/TotemManager.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"

#include <memory>
#include <string>

namespace Com::Ombrix::View::Popup::Inbox {

namespace {

// Null while the web service manager is missing; the callers treat that as no reward.
std::shared_ptr<WebService::Totem::TotemManager> Totem() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<WebService::Totem::TotemManager>() : nullptr;
}

// With no module the answer is -1. The callers test for more than 0, so a missing module and an
// empty reward look the same to the player.
int Reward() {
    const auto totem = Totem();
    return totem ? totem->Reward() : -1;
}

bool AdReady() {
    auto* ads = Core::GlobalManager::Ads();
    return ads && ads->IsInterstitialReady();
}

} // namespace

void MinigamesPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (auto* ads = Core::GlobalManager::Ads()) {
        ads->InterstitialLoadedHandler.Add(this, &MinigamesPopup::OnAdsLoaded);
        ads->InterstitialClosedHandler.Add(this, &MinigamesPopup::OnAdsClosed);
    }
    if (_playSlotButton) _playSlotButton->ClickHandler.Add(this, &MinigamesPopup::OnClickPlaySlot);
    if (_playAdsButton) _playAdsButton->ClickHandler.Add(this, &MinigamesPopup::OnClickPlayAds);
    if (auto totem = Totem()) {
        // Both events can change the amount, so they share one handler that redraws the whole ads
        // side.
        totem->RewardLoaded.Add(this, &MinigamesPopup::OnRewardChanged);
        totem->RewardClaimedHandler.Add(this, &MinigamesPopup::OnRewardChanged);
    }
}

// Mirrors OnAddEvent line for line; a handler added there needs its removal here.
void MinigamesPopup::OnRemoveEvent() {
    BasePopup::OnRemoveEvent();
    if (auto* ads = Core::GlobalManager::Ads()) {
        ads->InterstitialLoadedHandler.Remove(this, &MinigamesPopup::OnAdsLoaded);
        ads->InterstitialClosedHandler.Remove(this, &MinigamesPopup::OnAdsClosed);
    }
    if (_playSlotButton) _playSlotButton->ClickHandler.Remove(this, &MinigamesPopup::OnClickPlaySlot);
    if (_playAdsButton) _playAdsButton->ClickHandler.Remove(this, &MinigamesPopup::OnClickPlayAds);
    if (auto totem = Totem()) {
        totem->RewardLoaded.Remove(this, &MinigamesPopup::OnRewardChanged);
        totem->RewardClaimedHandler.Remove(this, &MinigamesPopup::OnRewardChanged);
    }
}

void MinigamesPopup::OnShow() {
    BasePopup::OnShow();
    Helper::AnalyticsHelper::Instance().TrackMinigamesOpenScreen();
    UpdateAdsReward();
}

void MinigamesPopup::OnHide() { BasePopup::OnHide(); }

void MinigamesPopup::SetAdsButton(bool enabled) {
    if (_playAdsButton) _playAdsButton->SetInteractable(enabled);
}

// The badge and caption depend on the reward alone, the button on reward and ad together. With a
// reward of 500 and no ad ready, the badge shows 500 and the caption invites to play, but the
// button is disabled; with 0 the badge is hidden and the caption changes too.
void MinigamesPopup::UpdateAdsReward() {
    const int reward = Reward();
    const bool ready = AdReady();
    if (_adsReward && _adsReward->ActiveSelf() != (reward > 0)) _adsReward->SetActive(reward > 0);
    if (_adsRewardLabel) _adsRewardLabel->SetText(reward > 0 ? std::to_string(reward) : std::string());
    if (_playAdsLabel)
        _playAdsLabel->SetText(Language::Translate(reward > 0 ? "MINIGAMES_ADS_PLAY" : "MINIGAMES_ADS_DISABLE"));
    SetAdsButton(ready && reward > 0);
}

void MinigamesPopup::OnRewardChanged(const void*, const Base::EventArgs&) { UpdateAdsReward(); }

// A loaded ad is not enough: without a reward to claim the button keeps its state.
void MinigamesPopup::OnAdsLoaded(const void*, const Base::EventArgs&) {
    if (Reward() > 0) SetAdsButton(true);
}

// The ad just shown is used up. The button returns when another one loads while a reward is there,
// or when a reward event finds both in place.
void MinigamesPopup::OnAdsClosed(const void*, const Base::EventArgs&) { SetAdsButton(false); }

void MinigamesPopup::OnClickPlaySlot(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    // This popup is hidden before the slot's is requested, so the two are not asked to be open
    // together.
    popups->HidePopup(this, false, true);
    popups->ShowPopup(PopupName::Slot);
}

void MinigamesPopup::OnClickPlayAds(const void*, const EnhancedButton::PointerEventDataEventArgs&) { ShowAds(); }

void MinigamesPopup::ShowAds() {
    auto* ads = Core::GlobalManager::Ads();
    if (ads && ads->IsInterstitialReady()) {
        Helper::AnalyticsHelper::Instance().TrackTotemStart();
        // The module may be gone by the time the ad closes.
        const std::weak_ptr<WebService::Totem::TotemManager> totem = Totem();
        // The callback captures the weak pointer and not the popup, so it can run after the popup
        // has gone. If the module has gone as well, nothing is claimed.
        ads->ShowInterstitial([totem] {
            if (const auto live = totem.lock()) live->ClaimReward();
        });
        return;
    }
    // Asks for an ad for a later try, while this tap ends with the message. OnAdsLoaded picks up
    // the answer.
    if (ads) ads->FetchInterstitial();
    ShowAdsUnavailableMessage();
}

void MinigamesPopup::ShowAdsUnavailableMessage() {
    if (auto* popups = PopupManager::Instance()) popups->ShowLocalizedErrorMessage("MESSAGE_POPUP_TOTEM_TRY_AGAIN");
}

// ---- Builder

Engine::GameObject* BuildMinigamesPopup(Engine::Transform* parent) {
    auto* popup = Kit::ClosablePopup<MinigamesPopup>("MinigamesPopup", parent, {640, 420});
    Engine::Transform* content = Kit::Content(popup);
    Localized(Kit::Label("Title", content, {0, 160}, {460, 50}), "MINIGAMES_POPUP_TITLE");

    EnhancedButton* slot = Kit::Button("PlaySlotButton", content, {-150, -10}, {240, 200});
    Localized(Kit::Label("Label", slot->GetTransform(), {0, 0}, {220, 60}), "MINIGAMES_SLOT_PLAY")
        ->SetColor(Kit::ButtonTextColor);
    popup->_playSlotButton = slot;

    EnhancedButton* ads = Kit::Button("PlayAdsButton", content, {150, -10}, {240, 200});
    // The caption takes the lower half of the button, from -80 to -20, and the badge the upper,
    // from 12 to 68, so they do not overlap.
    auto* caption = Kit::Label("Label", ads->GetTransform(), {0, -50}, {220, 60});
    caption->SetColor(Kit::ButtonTextColor);
    popup->_playAdsLabel = caption;
    popup->_playAdsButton = ads;
    Engine::GameObject* badge = Kit::Box("AdsReward", ads->GetTransform(), {0, 40}, {160, 56}, {0.95f, 0.75f, 0.2f, 1});
    // The badge and its number lie over the button; with raycasts off, a tap on them reaches the
    // button beneath.
    badge->GetComponent<Engine::Gui::Image>()->SetRaycastTarget(false);
    auto* amount = Kit::Label("Amount", badge->GetTransform(), {0, 0}, {150, 56});
    amount->SetRaycastTarget(false);
    popup->_adsReward = badge;
    popup->_adsRewardLabel = amount;
    // Last among its siblings, the close button stays above what was built after it.
    popup->CloseButton->GetTransform()->SetAsLastSibling();
    return popup->GetGameObject();
}

} // namespace Com::Ombrix::View::Popup::Inbox
