/*
 * Turns the game server's numbered arena notices into state changes, events and popups, and sends
 * the player's match requests back under the same prefix. A notice enters at OnReceivedMessage and
 * goes to OnExtensionResponse, which parses it, updates the search state where needed and raises
 * the matching event. Sending a request leaves the search flag alone; a search counts as running
 * once a notice from the server says so. The flag and the seconds timer change together in
 * SetIsFindingMatch, so neither should be changed on its own. Publication notices are passed to
 * the REST arena module when it is registered.
 */
#include "realtime/arena/ArenaManager.h"

#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "core/port/PopupPort.h"
#include "platform/base/StringUtil.h"
#include "platform/base/Table.h"
#include "platform/realtime/ParamRead.h"
#include "webservice/arena/ArenaManager.h"
#include "webservice/core/WSManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Com::Ombrix::Smartfox::Arena {

using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamType;

namespace {

// Looked up at each use: the REST module may be registered or not.
std::shared_ptr<WebService::Arena::ArenaManager> RestArena() {
    const auto& wsManager = Core::GlobalManager::wsManager();
    return wsManager ? wsManager->GetModule<WebService::Arena::ArenaManager>() : nullptr;
}

// The key check comes first, so a missing or wrongly typed "a" fails there and not in the read.
std::vector<int> ArenaIds(const ParamObject& param) {
    RequireKey(param, "a", ParamType::IntArray);
    const auto ids = param.GetIntArray("a");
    return std::vector<int>(ids.begin(), ids.end());
}

int ArenaId(const ParamObject& param) {
    RequireKey(param, "a", ParamType::Int);
    return param.GetInt("a");
}

// Without a popup port the message is dropped, and the notice that caused it is still handled to
// its end.
void ShowError(const std::string& contentKey) {
    if (auto* popups = Core::PopupPort::Instance()) popups->ShowLocalizedErrorMessage(contentKey);
}

} // namespace

// The callback captures this, which stays valid because the timer is a member and is destroyed
// with the module.
ArenaManager::ArenaManager() : _findingMatchTimer(1, 0, [this](Helper::TimerManager::Timer& timer) { OnCountTime(timer); }) {}

void ArenaManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) {
    OnExtensionResponse(sfsCommand.Command(), *sfsParams.Params());
}

// Raises no start or stop event itself; callers that need one raise it afterwards, so their
// handlers already see the new flag.
void ArenaManager::SetIsFindingMatch(bool value) {
    _isFindingMatch = value;
    if (value) _findingMatchTimer.StartTimer();
    else _findingMatchTimer.ResetTimer();
}

// The repeat count doubles as the elapsed time: the fifth tick reports 5, the same figure
// FindMatchTime returns.
void ArenaManager::OnCountTime(Helper::TimerManager::Timer& timer) {
    FindingMatchUpdateTimeHandler.Raise(this, ArenaFindMatchTimerUpdateArgs(timer.CurrentRepeat()));
}

// Every record is read before anything changes, so an unreadable notice changes nothing.
void ArenaManager::OnExtensionResponse(int cmd, const ParamObject& param) {
    // The enum has a fixed underlying type, so casting an unlisted number such as 8 is well
    // defined; it reaches default and is ignored. So is FindMatch, which is only sent.
    switch (static_cast<ArenaCommand>(cmd)) {
        case ArenaCommand::NotAvailable: ArenaNotAvailableHandler.Raise(this); break;
        case ArenaCommand::PlayerStreakMax: PlayerStreakMaxHandler.Raise(this); break;
        case ArenaCommand::StartFindMatch:
            SetIsFindingMatch(true);
            StartFindingMatchHandler.Raise(this);
            break;
        case ArenaCommand::MatchAccepted: ReplyHandler.Raise(this, MatchAcceptedArgs(MatchAcceptedMessage(param))); break;
        case ArenaCommand::StopFindMatch:
            SetIsFindingMatch(false);
            StopFindingMatchHandler.Raise(this);
            break;
        // The search is ended before the event and the popup, so handlers find IsFindingMatch
        // false and the count at 0.
        case ArenaCommand::ArenaMatchReady: {
            const MatchReadyMessage message(param);
            SetIsFindingMatch(false);
            ArenaMatchReadyHandler.Raise(this, MatchReadyArgs(message));
            if (auto* popups = Core::PopupPort::Instance())
                popups->ShowPopup(View::PopupName::ArenaMatchReady,
                                  Base::Table{{"groupId", message.GroupId}, {"time", message.TimeOut}});
            break;
        }
        // IsContinue wins over IsTimeOut: with both true the search goes on, the error is shown
        // and no time-out event is raised. If a ready notice stopped the count before, it starts
        // again from 0. CannotStartMatchHandler follows in all three cases.
        case ArenaCommand::CannotStart: {
            const CannotStartMessage message(param);
            if (message.IsContinue) {
                SetIsFindingMatch(true);
                ShowError("MESSAGE_POPUP_ARENA_START_FAILURE");
            } else if (message.IsTimeOut) {
                FindMatchTimeOutHandler.Raise(this);
            } else {
                FindMatchCancelledHandler.Raise(this);
            }
            CannotStartMatchHandler.Raise(this, CannotStartGameArgs(message.IsContinue));
            break;
        }
        case ArenaCommand::AlreadyInArena: ShowError("MESSAGE_ARENA_FINDING_MATCH"); break;
        case ArenaCommand::Eliminated: EliminatedHandler.Raise(this, ArenaEliminatedArgs(EliminatedMessage(param))); break;
        case ArenaCommand::UpdateJackot: UpdateArenaJackpot.Raise(this); break;
        // With current 2 and maximum 3, "[X]" becomes 2 and "[Y]" becomes 3. WarningHandler is
        // raised even when there is no popup port to show the text.
        case ArenaCommand::Warning: {
            const WarningMessage message(param);
            if (_isFindingMatch) SetIsFindingMatch(false);
            if (auto* popups = Core::PopupPort::Instance()) {
                std::string text = Language::Translate("MESSAGE_ARENA_WARNING");
                text = Base::ReplaceAll(text, "[X]", std::to_string(message.CurrentWarning));
                text = Base::ReplaceAll(text, "[Y]", std::to_string(message.MaxWarning));
                popups->ShowMessage(Language::Translate("MESSAGE_POPUP_WARNING_TITLE"), text);
            }
            WarningHandler.Raise(this, ArenaWarningArgs(message));
            break;
        }
        // The ids are read before the module is looked up, so an unreadable notice throws whether
        // or not the REST module is there.
        case ArenaCommand::ArenaPublished: {
            const auto ids = ArenaIds(param);
            if (const auto arena = RestArena()) arena->LoadArenaItems(ids);
            break;
        }
        // Unlike a publication, these also raise ArenaStatusChangedHandler, after the load call
        // has returned and even when no REST module took the ids.
        case ArenaCommand::ArenaStarted:
        case ArenaCommand::ArenaClosed:
        case ArenaCommand::ArenaEnded: {
            const auto ids = ArenaIds(param);
            if (const auto arena = RestArena()) arena->LoadArenaItems(ids);
            ArenaStatusChangedHandler.Raise(this);
            break;
        }
        case ArenaCommand::ArenaUnpublished: {
            const auto ids = ArenaIds(param);
            if (const auto arena = RestArena()) arena->RemoveArena(ids);
            break;
        }
        // Here "a" is a single number and not an array, so the id is wrapped in a one-element list
        // for RemoveArena.
        case ArenaCommand::ArenaForceDisabled: {
            const int id = ArenaId(param);
            if (const auto arena = RestArena()) arena->RemoveArena({id});
            break;
        }
        case ArenaCommand::ArenaUnmatchVersion: ShowError("MESSAGE_ARENA_ERROR_CLIENT_VERSION_UNMATCH"); break;
        // The server's word replaces the local flag in both directions, so a count can start or
        // stop here without a start or stop event.
        case ArenaCommand::ArenaStatus: {
            const StatusCheckMessage message(param);
            SetIsFindingMatch(message.IsFidingMatch);
            StatusCheckHandler.Raise(this, StatusCheckArgs(message));
            break;
        }
        case ArenaCommand::ArenaJackpot: ArenaJackpotHandler.Raise(this, ArenaJackpotArgs(ArenaJackpotMessage(param))); break;
        default: break;
    }
}

bool ArenaManager::FindMatch(int arenaId) {
    auto param = ParamObject::NewInstance();
    param->PutInt("a", arenaId);
    return SendRequest(PREFIX, static_cast<int>(ArenaCommand::FindMatch), std::move(param));
}

// The group id travels under "g", the key from which MatchReadyMessage reads GroupId, so the
// answer names the match that was offered.
bool ArenaManager::ReplyForFindingMatch(bool accept, int groupId) {
    auto param = ParamObject::NewInstance();
    param->PutInt("g", groupId);
    param->PutBool("r", accept);
    return SendRequest(PREFIX, static_cast<int>(ArenaCommand::MatchAccepted), std::move(param));
}

// The same command number serves as request and notice; the count runs on until the server's
// StopFindMatch arrives.
bool ArenaManager::CancelFindMatch() { return SendRequest(PREFIX, static_cast<int>(ArenaCommand::StopFindMatch)); }

} // namespace Com::Ombrix::Smartfox::Arena
