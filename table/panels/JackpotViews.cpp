/*
 * Shows the table's jackpot figures and the player's piggy bank during a game. The two jackpot
 * views copy figures from their table manager whenever it reports new table info, ignoring the
 * event's own arguments. The piggy bank is split in two: an outer view listens for table joins and
 * forced reloads and decides whether to show anything, while an inner component remembers the last
 * amounts and animates from them to the new reward. Views add their handlers on start and take the
 * same ones off again, and absent modules or labels are skipped.
 */
#include "table/panels/JackpotViews.h"

#include "table/TableModules.h"
#include "ui/text/AnimatedTexts.h"

#include "core/language/LanguageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/game/common/BaseGameManager.h"
#include "realtime/table/DornvaleTableManager.h"
#include "realtime/table/TableManager.h"
#include "webservice/piggybank/PiggyBankManager.h"

#include <string>

namespace Com::Ombrix::View::InGame {

using Smartfox::Table::TableManager;
using WebService::PiggyBank::PiggyBankManager;

namespace {

void SetText(const Engine::Ref<Engine::Gui::RichTextLabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetKey(const Engine::Ref<Engine::Gui::RichTextLabel>& label, const char* key) { SetText(label, Language::Translate(key)); }

} // namespace

void JackpotView::Start() {
    const auto game = Module<Smartfox::Game::Common::BaseGameManager>();
    // Offline, or without a game module, the whole view is switched off.
    GetGameObject()->SetActive(game && !game->IsOffline);
    // Filled before subscribing, so the pot is there at once instead of after the next table
    // event.
    if (const auto table = Module<TableManager>()) UpdateReward(table->CurrentPot);
    AddEvent();
}

void JackpotView::OnDestroy() {
    BaseView::OnDestroy();
    RemoveEvent();
}

void JackpotView::OnAddEvent() {
    BaseView::OnAddEvent();
    if (const auto table = Module<TableManager>()) table->UpdateTableInfoHandler.Add(this, &JackpotView::OnUpdateTableInfo);
}

void JackpotView::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (const auto table = Module<TableManager>()) table->UpdateTableInfoHandler.Remove(this, &JackpotView::OnUpdateTableInfo);
}

void JackpotView::OnChangeLanguage() {
    BaseView::OnChangeLanguage();
    SetKey(_titleText, "JACKPOT");
}

void JackpotView::UpdateReward(int win) { SetText(_winText, std::to_string(win)); }

void JackpotView::OnUpdateTableInfo(const void*, const Smartfox::Table::UpdateInfoEventArgs&) {
    if (const auto table = Module<TableManager>()) UpdateReward(table->CurrentPot);
}

void DornvaleJackpotView::Show() {
    // Figures are refreshed before the tab appears, so it does not open on old ones.
    UpdateFromTable();
    TabContent::Show();
}

void DornvaleJackpotView::Hide() { TabContent::Hide(); }

void DornvaleJackpotView::OnAddEvent() {
    TabContent::OnAddEvent();
    // The handlers go on the Dornvale manager, the same one UpdateFromTable() reads. Where that
    // module is absent nothing is registered and the figures stay at zero.
    if (const auto table = Module<Dornvale::DornvaleTableManager>()) {
        table->UpdateTableInfoHandler.Add(this, &DornvaleJackpotView::OnUpdateTableInfo);
        table->TableJoinHandler.Add(this, &DornvaleJackpotView::OnTableJoin);
    }
}

void DornvaleJackpotView::OnRemoveEvent() {
    TabContent::OnRemoveEvent();
    if (const auto table = Module<Dornvale::DornvaleTableManager>()) {
        table->UpdateTableInfoHandler.Remove(this, &DornvaleJackpotView::OnUpdateTableInfo);
        table->TableJoinHandler.Remove(this, &DornvaleJackpotView::OnTableJoin);
    }
}

void DornvaleJackpotView::OnChangeLanguage() {
    TabContent::OnChangeLanguage();
    SetKey(_rankLabelText, "JACK_POT_RANK_LABEL");
    SetKey(_chipLabelText, "JACK_POT_CHIP_LABEL");
    SetKey(_winnerLabelText, "JACK_POT_WINNER_LABEL");
    SetKey(_loserLabelText, "JACK_POT_LOSER_LABEL");
    SetKey(_potLabelText, "JACK_POT_POT_LABEL");
}

void DornvaleJackpotView::UpdateReward(int win, int lose, int pot) {
    SetText(_winnerText, std::to_string(win));
    SetText(_loserText, std::to_string(lose));
    SetText(_potText, std::to_string(pot));
}

// The first credit goes to the winner's label and the second to the loser's. When the credits are
// short the pot is zeroed too, even if the table has one.
void DornvaleJackpotView::UpdateFromTable() {
    const auto table = Module<Dornvale::DornvaleTableManager>();
    // A list shorter than the two figures shows zeros rather than reading past it.
    if (table && table->CreditForWinner.size() >= 2)
        UpdateReward(table->CreditForWinner[0], table->CreditForWinner[1], table->CurrentPot);
    else
        UpdateReward(0, 0, 0);
}

void DornvaleJackpotView::OnUpdateTableInfo(const void*, const Smartfox::Table::UpdateInfoEventArgs&) { UpdateFromTable(); }

// Zeros are written without asking the manager, so no figure from the previous table lingers. Real
// ones return with the next table info or the next Show().
void DornvaleJackpotView::OnTableJoin(const void*, const Base::EventArgs&) { UpdateReward(0, 0, 0); }

void PiggyBankComponent::OnInit() {
    BaseView::OnInit();
    GetGameObject()->SetActive(false);
    const auto piggyBank = WSModule<PiggyBankManager>();
    if (const auto piggy = piggyBank ? piggyBank->Piggy() : nullptr) {
        // These are the starting points for the first animation. Both are kept because the piggy
        // bank may be boosted or not by the time UpdateData() runs.
        _amount = piggy->Amount();
        _boostAmount = piggy->BoostAmount();
    }
    if (_animatedReward) _animatedReward->Init();
}

void PiggyBankComponent::Show() {
    // Activated first, so the animation does not start while this object is still inactive.
    GetGameObject()->SetActive(true);
    UpdateData();
}

void PiggyBankComponent::Hide() { GetGameObject()->SetActive(false); }

void PiggyBankComponent::UpdateData() {
    const auto piggyBank = WSModule<PiggyBankManager>();
    const auto piggy = piggyBank ? piggyBank->Piggy() : nullptr;
    // Without a piggy bank the remembered amounts stay untouched, ready for a later update.
    if (!piggy) return;
    const int start = piggy->IsBoosted() ? _boostAmount : _amount;
    if (_animatedReward) {
        _animatedReward->Value = start;
        // The change is relative to what was last remembered. Unboosted, with 100 remembered and a
        // reward of 130, Value is 100 and Change is 30.
        _animatedReward->Change = piggy->Reward() - start;
        _animatedReward->ChangedColor = piggy->IsBoosted() ? _boostColor : _normalColor;
        _animatedReward->ShowAnimation();
    }
    // Must come after the start value is read. Stored earlier, the new amounts would replace the
    // old ones and the count would no longer begin at the previous figure.
    _amount = piggy->Amount();
    _boostAmount = piggy->BoostAmount();
}

void InGamePiggyBank::OnInit() {
    BaseView::OnInit();
    AddEvent();
    // The component's OnInit() hides it and records the current amounts, so it stays out of sight
    // until a reload shows it.
    if (_piggyBankComponent) _piggyBankComponent->Init();
}

void InGamePiggyBank::OnDestroy() {
    BaseView::OnDestroy();
    RemoveEvent();
}

void InGamePiggyBank::OnAddEvent() {
    BaseView::OnAddEvent();
    if (const auto table = Module<TableManager>()) table->TableJoinHandler.Add(this, &InGamePiggyBank::OnTableJoin);
    if (const auto piggyBank = WSModule<PiggyBankManager>())
        piggyBank->PiggyBankForceReloadedHandler.Add(this, &InGamePiggyBank::OnPiggyBankForceReloaded);
}

// Removes exactly what OnAddEvent() added, so neither manager keeps a handler to a destroyed view.
void InGamePiggyBank::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (const auto table = Module<TableManager>()) table->TableJoinHandler.Remove(this, &InGamePiggyBank::OnTableJoin);
    if (const auto piggyBank = WSModule<PiggyBankManager>())
        piggyBank->PiggyBankForceReloadedHandler.Remove(this, &InGamePiggyBank::OnPiggyBankForceReloaded);
}

void InGamePiggyBank::OnTableJoin(const void*, const Base::EventArgs&) {
    // A panel left open from the last game should not cover the new table.
    if (_piggyBankComponent) _piggyBankComponent->Hide();
}

void InGamePiggyBank::OnPiggyBankForceReloaded(const void*, const Base::EventArgs&) {
    const auto piggyBank = WSModule<PiggyBankManager>();
    const auto table = Module<TableManager>();
    // Shown only at a public table outside the arena, and only when there is a piggy bank to read.
    // In any other case the reload is ignored and the remembered amounts stay as they were, so the
    // next animation covers the whole gap.
    if (!piggyBank || !piggyBank->Piggy() || !table || table->HasJoinedArena || !table->IsPublic) return;
    if (_piggyBankComponent) _piggyBankComponent->Show();
}

} // namespace Com::Ombrix::View::InGame
