/*
 * Keeps the set of reported accounts and links it to the server. Report adds to the set locally,
 * while the answer to GetReportIds replaces it. Penalty and played-game notices go to the REST
 * game catalogue, and the remaining notice only raises an event.
 */
#include "realtime/push/ReportManager.h"

#include "realtime/push/PushRead.h"
#include "webservice/game/GameManager.h"

namespace Com::Ombrix::Smartfox::Report {

using Platform::Realtime::ParamObject;
using Catalogue = WebService::Game::GameManager;

UpdateIdsMessage::UpdateIdsMessage(const ParamObject& param) : AccountIds(Push::RequiredIntArray(param, "a")) {}

UpdatePenaltyGame::UpdatePenaltyGame(const ParamObject& param) : PenaltyGame(Push::RequiredInt(param, "g")) {}

void ReportManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) {
    const ParamObject& param = *sfsParams.Params();
    switch (sfsCommand.Command()) {
        case ReportCommand::UpdateIds: {
            const UpdateIdsMessage message(param);
            // Replaces the set instead of merging: with 5 held, a list of 7, 7, 9 leaves 7 and 9.
            // An account recorded here but absent from the server's list is forgotten.
            _accountIds = std::set<int>(message.AccountIds.begin(), message.AccountIds.end());
            // Raised after the swap, so a handler calling IsReported sees the new set.
            ReportIdsUpdatedHandler.Raise(this);
            break;
        }
        case ReportCommand::UpdatePenaltyGame: {
            const UpdatePenaltyGame message(param);
            if (const auto catalogue = Push::RestModule<Catalogue>()) catalogue->UpdatePenalty(message.PenaltyGame);
            break;
        }
        case ReportCommand::ShowReportAnnouncement: ReportReceivedHandler.Raise(this); break;
        case ReportCommand::UpdatePlayedGame:
            if (const auto catalogue = Push::RestModule<Catalogue>()) catalogue->UpdatePlayedGame();
            break;
        default: break;
    }
}

void ReportManager::Report(int accountId) {
    // Reporting the same account twice leaves the set unchanged but still sends and raises again.
    _accountIds.insert(accountId);
    auto param = ParamObject::NewInstance();
    param->PutInt("to", accountId);
    SendRequest(PREFIX, ReportCommand::SendReport, std::move(param));
    ReportedHandler.Raise(this, ReportedArgs(accountId));
}

void ReportManager::GetReportIds() { SendRequest(PREFIX, ReportCommand::UpdateIds); }

} // namespace Com::Ombrix::Smartfox::Report
