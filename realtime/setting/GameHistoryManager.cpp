/*
 * Holds at most one game result: a new report replaces it and a dismissal clears it. Both change
 * the state before raising the event, so a listener that asks HasHistory gets the new answer.
 */
#include "realtime/setting/GameHistoryManager.h"

namespace Com::Ombrix::Smartfox::Setting {

void GameHistoryManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) {
    // The table module handles every other command of the prefix.
    if (static_cast<GameHistoryCommand>(sfsCommand.Command()) != GameHistoryCommand::ReceivedHistory) return;
    // When Parse throws, the assignment is not reached: the earlier result stays and no event is
    // raised.
    _latestHistory = Parse(*sfsParams.Params());
    HistoryUpdateHandler.Raise(this);
}

void GameHistoryManager::DeleteEndGame() {
    _latestHistory.reset();
    HistoryUpdateHandler.Raise(this);
    SendRequest(PREFIX, static_cast<int>(GameHistoryCommand::DeleteHistory));
}

} // namespace Com::Ombrix::Smartfox::Setting
