/*
 * Drives the small controls around the slot machine at a table. The layout controller turns a
 * state into two slides, one for the panel and one for its rewards list, and its buttons step
 * between states. The price chooser takes its list from SlotManager, restores the saved position,
 * and hands the chosen price back to the same manager. The spin decoration, status sprite and
 * blitz button each keep to their own state and share nothing with the others.
 */
#include "table/panels/SlotTableParts.h"

#include "table/TableModules.h"
#include "ui/controls/EnhancedDropdown.h"
#include "ui/core/TweenView.h"
#include "ui/decor/Splash.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/storage/StorageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/game/common/BaseGameManager.h"
#include "webservice/slot/SlotManager.h"

#include <string>

namespace Com::Ombrix::View::InGame::Slot {

using WebService::Slot::SlotManager;

// Detaches even if Hide was not called before the object went.
void SlotLayoutController::OnDestroy() {
    BaseView::OnDestroy();
    RemoveEvent();
}

void SlotLayoutController::OnAddEvent() {
    BaseView::OnAddEvent();
    if (OpenSlotButton) OpenSlotButton->ClickHandler.Add(this, &SlotLayoutController::OnClickOpenSlot);
    if (OpenRewardListButton) OpenRewardListButton->ClickHandler.Add(this, &SlotLayoutController::OnClickOpenRewardList);
}

void SlotLayoutController::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (OpenSlotButton) OpenSlotButton->ClickHandler.Remove(this, &SlotLayoutController::OnClickOpenSlot);
    if (OpenRewardListButton)
        OpenRewardListButton->ClickHandler.Remove(this, &SlotLayoutController::OnClickOpenRewardList);
}

// Takes only the height from the anchor; the part keeps its horizontal place. If either is
// missing, the slide is skipped.
void SlotLayoutController::MoveTo(const Engine::Ref<Engine::Transform>& part, const Engine::Ref<Engine::Transform>& anchor) {
    if (part && anchor) TweenView::MoveY(part.Get(), anchor->LocalPosition().y, MOVE_TIME, true)->Start();
}

// Minimized sends both parts to their hide anchors, normal shows the panel but hides the rewards,
// and maximized shows both. The state is recorded before the slides finish, so a click during the
// 0.2 seconds already acts on the new state.
void SlotLayoutController::SetSlotState(SlotLayoutState state) {
    _slotState = state;
    switch (state) {
    case SlotLayoutState::MINIMIZED:
        MoveTo(LayoutTransform, SlotHideTransform);
        // Minimizing can close the rewards list without a click on its own button, so the icon is
        // set to closed here.
        if (OpenRewardIcon) OpenRewardIcon->SetIsOpen(false);
        MoveTo(RewardsTransform, RewardsHideTransform);
        break;
    case SlotLayoutState::NORMAL:
        MoveTo(LayoutTransform, SlotShowTransform);
        MoveTo(RewardsTransform, RewardsHideTransform);
        break;
    case SlotLayoutState::MAXIMIZED:
        MoveTo(LayoutTransform, SlotShowTransform);
        MoveTo(RewardsTransform, RewardsShowTransform);
        break;
    }
}

// Disables both buttons so that the player cannot click out of this state. Reaching maximized
// through the rewards button instead leaves them enabled.
void SlotLayoutController::SetMaximized() {
    if (OpenSlotButton) OpenSlotButton->SetIsEnable(false);
    if (OpenRewardListButton) OpenRewardListButton->SetIsEnable(false);
    SetSlotState(SlotLayoutState::MAXIMIZED);
}

// Normal and maximized both go straight to minimized; only opening is tracked.
void SlotLayoutController::OnClickOpenSlot(const void*, const ClickArgs&) {
    if (_slotState == SlotLayoutState::MINIMIZED) {
        Helper::AnalyticsHelper::Instance().TrackOpenSlot();
        SetSlotState(SlotLayoutState::NORMAL);
    } else {
        SetSlotState(SlotLayoutState::MINIMIZED);
    }
}

// Does nothing while minimized, as the list cannot open without the panel.
void SlotLayoutController::OnClickOpenRewardList(const void*, const ClickArgs&) {
    if (_slotState == SlotLayoutState::NORMAL) SetSlotState(SlotLayoutState::MAXIMIZED);
    else if (_slotState == SlotLayoutState::MAXIMIZED) SetSlotState(SlotLayoutState::NORMAL);
}

// Online, the prices are read at once; the LoadConfigHandler covers a configuration that arrives
// later. Offline, nothing is read until that event or Show.
void SlotPriceComponent::Awake() {
    _betLabel = GetComponentInChildren<Engine::Gui::RichTextLabel>(true);
    if (IncreaseBet) IncreaseBet->ClickHandler.Add(this, &SlotPriceComponent::OnClickIncrease);
    if (DecreaseBet) DecreaseBet->ClickHandler.Add(this, &SlotPriceComponent::OnClickDecrease);
    if (const auto slot = WSModule<SlotManager>()) slot->LoadConfigHandler.Add(this, &SlotPriceComponent::OnLoadConfig);
    const auto game = Module<Smartfox::Game::Common::BaseGameManager>();
    if (game && !game->IsOffline) Reload();
}

void SlotPriceComponent::OnDestroy() {
    BaseView::OnDestroy();
    if (IncreaseBet) IncreaseBet->ClickHandler.Remove(this, &SlotPriceComponent::OnClickIncrease);
    if (DecreaseBet) DecreaseBet->ClickHandler.Remove(this, &SlotPriceComponent::OnClickDecrease);
    if (const auto slot = WSModule<SlotManager>()) slot->LoadConfigHandler.Remove(this, &SlotPriceComponent::OnLoadConfig);
}

// Gives -1 when the index has no price, as with an empty list. With prices 100, 200 and 500, index
// 1 gives 200.
int SlotPriceComponent::_price() const {
    return _priceIndex >= 0 && _priceIndex < static_cast<int>(_prices.size()) ? _prices[static_cast<std::size_t>(_priceIndex)]
                                                                             : -1;
}

void SlotPriceComponent::Reload() {
    const auto slot = WSModule<SlotManager>();
    _prices = slot ? slot->Prices() : std::vector<int>{};
    _priceIndex = Storage::StorageManager::LoadInt(Storage::StorageKey::SlotPriceSelected, 0);
    // The saved index may come from a longer list: a saved 4 with three prices falls back to 0.
    // The stored value is left alone until the player next changes the bet.
    if (_priceIndex < 0 || _priceIndex >= static_cast<int>(_prices.size())) _priceIndex = 0;
    SetBet();
}

// Brings the buttons, the label and SlotManager in line with the current index. With three prices
// and index 2, increase is off (2 < 2 fails) and decrease is on; with an empty list both are off.
void SlotPriceComponent::SetBet() {
    const int count = static_cast<int>(_prices.size());
    if (IncreaseBet) IncreaseBet->SetIsEnable(_priceIndex < count - 1);
    if (DecreaseBet) DecreaseBet->SetIsEnable(_priceIndex > 0);
    if (_betLabel) _betLabel->SetText(std::to_string(_price()));
    if (const auto slot = WSModule<SlotManager>()) slot->SetPrice(_price());
}

void SlotPriceComponent::Step(int by) {
    // The buttons are disabled at the ends; a click that slips through stays inside the list.
    const int next = _priceIndex + by;
    if (next < 0 || next >= static_cast<int>(_prices.size())) return;
    _priceIndex = next;
    // Stores the position, not the price, so after a change of configuration the same index may
    // stand for a different amount.
    Storage::StorageManager::Save(Storage::StorageKey::SlotPriceSelected, _priceIndex);
    SetBet();
}

void SlotSpinComponent::Awake() {
    SpinButton = GetComponentInChildren<EnhancedButton>(true);
    SpinComponent = GetComponentInChildren<View::Component::ObjectRotation>(true);
}

// Compares with the last state seen and writes the speed only on a change. Since _shown starts at
// -1, the first update always sets it. If either part is missing, nothing is recorded.
void SlotSpinComponent::Update() {
    if (!SpinButton || !SpinComponent) return;
    const int shown = SpinButton->GetGameObject()->ActiveSelf() ? 1 : 0;
    if (shown == _shown) return;
    _shown = shown;
    SpinComponent->Speed = shown ? SPEED : 0;
}

// Swaps the picture only; the game object stays as visible as it was.
void SlotStatusComponent::SetActive(bool active) {
    if (StatusImage) StatusImage->SetSprite(active ? ActiveSprite : DeactiveSprite);
}

void BlitzModeButton::Awake() {
    _blitzModeButton = GetComponent<EnhancedButton>();
    UpdateState();
    // Sets white at once, so the icon does not fade in from another colour while the tween just
    // started runs.
    if (Icon) Icon->SetColor(Engine::Color::White());
}

void BlitzModeButton::Start() {
    if (_blitzModeButton) _blitzModeButton->ClickHandler.Add(this, &BlitzModeButton::OnClick);
}

// The colour tween is tied to the image and the turn and scale to its transform, so both targets
// need clearing; a tween left running would write to an icon that may be gone.
void BlitzModeButton::OnDestroy() {
    BaseView::OnDestroy();
    if (_blitzModeButton) _blitzModeButton->ClickHandler.Remove(this, &BlitzModeButton::OnClick);
    if (Icon) {
        TweenView::KillAllTweens(Icon.Get());
        TweenView::KillAllTweens(Icon->GetTransform());
    }
}

void BlitzModeButton::OnClick(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    _isEnable = !_isEnable;
    UpdateState();
}

// On means ActiveColor, _angle and scale 0.8; off means white, no turn and scale 0.6, each reached
// in 0.1 seconds.
void BlitzModeButton::UpdateState() {
    if (!Icon) return;
    Engine::Transform* icon = Icon->GetTransform();
    // The three run together on one icon.
    TweenView::ColorTo(Icon.Get(), _isEnable ? ActiveColor : Engine::Color::White(), TIME)->SetMulti(true).Start();
    TweenView::RotationTo(icon, {0, 0, _isEnable ? _angle : 0}, TIME)->SetMulti(true).Start();
    TweenView::ScaleTo(icon, _isEnable ? 0.8f : 0.6f, TIME)->SetMulti(true).Start();
}

} // namespace Com::Ombrix::View::InGame::Slot
