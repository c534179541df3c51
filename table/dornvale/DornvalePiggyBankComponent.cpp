/*
 * Reports the piggy bank's reward and its growth since the amounts this label last stored. OnInit
 * takes the starting amounts, and each UpdateData measures against them and then replaces them.
 */
#include "table/dornvale/DornvalePiggyBankComponent.h"

#include "table/TableModules.h"
#include "ui/text/AnimatedTexts.h"

#include "webservice/piggybank/PiggyBankManager.h"

namespace Com::Ombrix::Dornvale::View::InGame::PiggyBank {

namespace {

using ::Com::Ombrix::WebService::PiggyBank::PiggyBankManager;

std::shared_ptr<const ::Com::Ombrix::WebService::PiggyBank::PiggyBank> Current() {
    const auto module = ::Com::Ombrix::View::InGame::WSModule<PiggyBankManager>();
    return module ? module->Piggy() : nullptr;
}

} // namespace

void DornvalePiggyBankComponent::OnInit() {
    // The framework's label starts hidden; this one lives inside a panel that shows it.
    ::Com::Ombrix::View::BaseView::OnInit();
    if (const auto piggy = Current()) {
        _amount = piggy->Amount();
        _boostAmount = piggy->BoostAmount();
    }
}

void DornvalePiggyBankComponent::UpdateData() {
    const auto piggy = Current();
    if (!piggy) return;
    // Read before the stored amounts are overwritten, or the growth would be lost. With a stored
    // _amount of 500, no boost and a reward of 650, Change is 150. Both amounts are kept because
    // the boost may switch between updates.
    const int old = piggy->IsBoosted() ? _boostAmount : _amount;
    _amount = piggy->Amount();
    _boostAmount = piggy->BoostAmount();
    if (!_chipReward) return;
    _chipReward->Value = piggy->Reward();
    _chipReward->Change = piggy->Reward() - old;
    _chipReward->changedColor = piggy->IsBoosted() ? _boostColor : _normalColor;
}

void DornvalePiggyBankComponent::Show() {
    UpdateData();
    if (_chipReward) _chipReward->ShowScore();
}

} // namespace Com::Ombrix::Dornvale::View::InGame::PiggyBank
