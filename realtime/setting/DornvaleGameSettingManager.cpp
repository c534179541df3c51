/*
 * Handles the add-bet push itself and hands every other command to the base class. The catalogue
 * takes the bet before the listeners hear of it; when no catalogue is registered they are still
 * told.
 */
#include "realtime/setting/DornvaleGameSettingManager.h"

#include "webservice/game/GameManager.h"

namespace Com::Ombrix::Dornvale {

using Smartfox::Setting::DornvaleAddBetMessage;
using Smartfox::Setting::GameSettingCommand;

void DornvaleGameSettingManager::OnReceivedMessage(const Smartfox::ISfsRspCommand& sfsCommand,
                                                   const Smartfox::ISfsRspParams& sfsParams) {
    // Without this hand-over the removals and bet updates would be lost, as the override replaces
    // the base switch.
    if (sfsCommand.Command() != GameSettingCommand::AddBet) return GameSettingManager::OnReceivedMessage(sfsCommand, sfsParams);
    const DornvaleAddBetMessage message(*sfsParams.Params());
    // The catalogue raises its own BetAddedHandler first.
    if (const auto catalogue = Catalogue()) catalogue->AddBet(message.Data);
    AddBetHandler.Raise(this, message);
}

} // namespace Com::Ombrix::Dornvale
