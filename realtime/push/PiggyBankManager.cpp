/*
 * Turns two parameterless notices into calls on the REST piggy-bank module.
 */
#include "realtime/push/PiggyBankManager.h"

#include "realtime/push/PushRead.h"
#include "webservice/piggybank/PiggyBankManager.h"

namespace Com::Ombrix::Smartfox::PiggyBank {

void PiggyBankManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams&) {
    const int command = sfsCommand.Command();
    // Anything but 1 or 2 stops here. Without this filter the else branch below would switch the
    // piggy bank off on an unknown command.
    if (command != PiggyBankCommand::Updated && command != PiggyBankCommand::Disabled) return;
    const auto piggyBank = Push::RestModule<WebService::PiggyBank::PiggyBankManager>();
    if (!piggyBank) return;
    if (command == PiggyBankCommand::Updated) piggyBank->Reload();
    else piggyBank->Disabled();
}

} // namespace Com::Ombrix::Smartfox::PiggyBank
