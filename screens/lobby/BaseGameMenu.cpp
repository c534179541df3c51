/*
 * Drives a lobby menu made of a variant box and a bet list. Showing and hiding move both boxes
 * between marker positions instead of switching them off, and add or drop the list's subscriptions
 * along the way. A press in the list is passed to OnClickPlay of the derived menu, while a centred
 * index goes to storage. SetDefault reads that index back, except the first time, when it picks
 * the bet by the player's chips.
 */
#include "screens/lobby/BaseGameMenu.h"

#include "screens/lobby/GameMenuSelect.h"
#include "screens/lobby/LobbyModules.h"

#include "ui/controls/EnhancedSelectBox.h"

#include "core/storage/StorageManager.h"
#include "platform/gui/RectTransform.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/game/GameManager.h"

namespace Com::Ombrix::View::Intro::GameMenu {

namespace {

using Storage::StorageKey;
using Storage::StorageManager;

void MoveTo(Engine::Behaviour* view, const Engine::Ref<Engine::Gui::RectTransform>& to) {
    if (view && to) view->GetTransform()->SetLocalPosition(to->LocalPosition());
}

} // namespace

void BaseGameMenu::OnInit() {
    BaseView::OnInit();
    // Called through the base type, so the name resolves to BaseView's Init whatever
    // GameMenuSelect declares under that name.
    if (BetSelect) static_cast<BaseView&>(*BetSelect).Init();
    AddEvent();
}

void BaseGameMenu::OnAddEvent() {
    if (!BetSelect) return;
    // Cards keep the subscribers they were made with, so they may outlive this menu.
    const Engine::Ref<BaseGameMenu> self = this;
    _clickPlayToken = BetSelect->AddClickPlay([self](const BetDataPtr& data) {
        if (self) self->OnClickPlay(data);
    });
    BetSelect->CenteredHandler.Add(this, &BaseGameMenu::OnCentered);
}

void BaseGameMenu::OnRemoveEvent() {
    if (!BetSelect) return;
    // A lambda can't be matched by object and method as the centring handler is, so the token from
    // AddClickPlay identifies it.
    BetSelect->RemoveClickPlay(_clickPlayToken);
    _clickPlayToken = 0;
    BetSelect->CenteredHandler.Remove(this, &BaseGameMenu::OnCentered);
}

void BaseGameMenu::OnBetCenter(int index) { StorageManager::Save(StorageKey::BetItemIndex, index); }

void BaseGameMenu::SetDefault() {
    const auto credit = WebModule<WebService::Credit::CreditManager>();
    const auto games = WebModule<WebService::Game::GameManager>();
    if (!credit || !games || !BetSelect) return;
    const int chips = credit->Chip();
    const int bet = games->GetDefaultBet(chips);
    // Leaves before DefaultBetUpdated, so a call made too early, with no chips or an empty list,
    // doesn't use up the one choice by chips.
    if (chips <= 0 || bet <= 0 || BetSelect->Count() <= 0) return;
    if (games->UpdateDefault()) {
        BetSelect->CenterBet(StorageManager::LoadInt(StorageKey::BetItemIndex, 0));
        return;
    }
    BetSelect->SetCenterByChip(bet);
    games->DefaultBetUpdated();
}

void BaseGameMenu::Show() {
    AddEvent();
    ShowBetBox();
    ShowVariantBox();
}

void BaseGameMenu::Hide() {
    RemoveEvent();
    HideBetBox();
    HideVariantBox();
}

void BaseGameMenu::ShowBetBox() { MoveTo(BetSelect.Get(), _showGameMenuPosition); }
void BaseGameMenu::HideBetBox() { MoveTo(BetSelect.Get(), _hideGameMenuPosition); }
void BaseGameMenu::ShowVariantBox() { MoveTo(VariantSelect.Get(), _showSelectBoxPosition); }
void BaseGameMenu::HideVariantBox() { MoveTo(VariantSelect.Get(), _hideSelectBoxPosition); }

} // namespace Com::Ombrix::View::Intro::GameMenu
