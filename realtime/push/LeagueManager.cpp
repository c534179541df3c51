/*
 * Answers a rank update notice with a reload of the REST league module, using nothing from the
 * notice but its command number.
 */
#include "realtime/push/LeagueManager.h"

#include "realtime/push/PushRead.h"
#include "webservice/league/LeagueManager.h"

namespace Com::Ombrix::Smartfox::League {

void LeagueManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams&) {
    if (static_cast<LeagueCommand>(sfsCommand.Command()) != LeagueCommand::UpdateRank) return;
    if (const auto league = Push::RestModule<WebService::League::LeagueManager>()) league->Reload();
}

} // namespace Com::Ombrix::Smartfox::League
