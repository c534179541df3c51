/*
 * Keeps two lists in step with the invitation messages: the invitations received, and the accounts
 * with one under way. Outgoing calls record the account, raise the send event and then pass the
 * request to the base class. Incoming messages are sorted by command number into three handlers,
 * which change the lists before raising their events, so a listener that queries the module from
 * an event sees the new state. The own account id and the friends' states are not kept here but
 * looked up in the REST modules whenever they are needed.
 */
#include "realtime/invitation/InvitationManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "core/port/PopupPort.h"
#include "platform/realtime/ParamRead.h"
#include "webservice/account/AccountManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/friend/FriendManager.h"

#include <algorithm>

namespace Com::Ombrix::Smartfox::Invitation {

using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using Platform::Realtime::ParamType;
using WebService::Friend::FriendState;

namespace {

// Null when there is no web service manager or it has no such module, so callers test the result
// before using it.
template <class Module>
std::shared_ptr<Module> RestModule() {
    const auto& wsManager = Core::GlobalManager::wsManager();
    return wsManager ? wsManager->GetModule<Module>() : nullptr;
}

// -1 before the own profile has loaded: no invitation is addressed to it.
int SelfId() {
    const auto account = RestModule<WebService::Account::AccountManager>();
    const auto* profile = account ? account->Profile() : nullptr;
    return profile ? profile->Id : -1;
}

} // namespace

// Each handler reads what it needs from the message before it changes a list. A malformed message
// therefore throws with both lists untouched, and SfsModuleManager::DispatchMessage logs and drops
// it.
void InvitationManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) {
    const ParamObject& param = *sfsParams.Params();
    switch (static_cast<InvitationCommand>(sfsCommand.Command())) {
        case InvitationCommand::Invitation: HandleInvitation(param); break;
        case InvitationCommand::InvitationResult: HandleResult(param); break;
        case InvitationCommand::InvitationOutDate: HandleOutDate(param); break;
        default: break;
    }
}

// Both lists are emptied before the event, so a screen that refreshes from it finds nobody under
// way. The event is raised even when there was nothing to clear.
void InvitationManager::Dispose() {
    _inviteIds.clear();
    _invitationList.clear();
    InvitationOutDateHandler.Raise(this);
}

// The in-game test applies to friends only. For other accounts, or without the friend module, the
// under-way list alone decides.
bool InvitationManager::CanSendGameInvitationTo(int accountId) const {
    const auto friends = RestModule<WebService::Friend::FriendManager>();
    if (friends && friends->IsFriend(accountId)) {
        const auto record = friends->FindFriend(accountId);
        if (record && record->State == FriendState::InGame) return false;
    }
    return !IsUnderWay(accountId);
}

bool InvitationManager::CanSendGameInvitationToFriend(const WebService::Friend::FriendPtr& friendRecord) const {
    if (!friendRecord || friendRecord->State == FriendState::InGame) return false;
    return !IsUnderWay(friendRecord->AccountId);
}

// The tracking calls come first and do not depend on whether the request is sent.
void InvitationManager::SendGameInvitationInGame(int betId, const TableInvitation& invitation) {
    auto& analytics = Helper::AnalyticsHelper::Instance();
    analytics.TrackGameInvitationInGame();
    if (invitation.IsAlly) analytics.TrackGameInvitationPlayWith();
    else analytics.TrackGameInvitationPlayAgainst();
    SendGameInvitation(invitation.AccountId, invitation.IsAlly, betId, std::string());
}

void InvitationManager::SendGameInvitation(int accountId, bool isSameTeam, int betId, const std::string& password) {
    // Must precede the event: a screen that calls CanSendGameInvitationTo from its handler has to
    // get false for this account already.
    AddInviteId(accountId);
    // The screens grey out their invite buttons from here.
    InvitationSendHandler.Raise(this);
    SendInvitationParam(GetInvitationParam(accountId, isSameTeam, betId, password));
}

// Neither list changes here. The account stays under way until HandleResult receives a result that
// names it.
void InvitationManager::AnswerInvitation(int fromId, bool isAccepted) {
    auto& analytics = Helper::AnalyticsHelper::Instance();
    if (isAccepted) analytics.TrackGameInvitationAccept();
    else analytics.TrackGameInvitationDeny();
    auto param = ParamObject::NewInstance();
    param->PutInt("to", fromId);
    param->PutBool("r", isAccepted);
    SendRequest(PREFIX, static_cast<int>(InvitationCommand::InvitationResult), std::move(param));
}

ParamObjectPtr InvitationManager::GetInvitationParam(int accountId, bool isSameTeam, int betId,
                                                     const std::string& password) {
    auto param = ParamObject::NewInstance();
    param->PutInt("to", accountId);
    // The outgoing bet goes under "bi" as the caller's betId, whereas a received invitation
    // carries its bet under "b"; the two keys are not interchangeable.
    param->PutInt("bi", betId);
    param->PutBool("s", isSameTeam);
    if (!password.empty()) param->PutUtfString("p", password);
    return param;
}

void InvitationManager::SendInvitationParam(ParamObjectPtr param) {
    SendRequest(PREFIX, static_cast<int>(InvitationCommand::Invitation), std::move(param));
}

// Tells the two directions apart by the addressee. With own id 7, a message from 3 to 7 is listed,
// marks 3 as under way and raises both the received and the send event. A message from 7 to 3 only
// marks 3 and raises the send event.
void InvitationManager::HandleInvitation(const ParamObject& param) {
    // Checked here because the branch for the player's own invitation builds no Invitation record,
    // which would otherwise check the keys.
    RequireKey(param, "fr", ParamType::Int);
    RequireKey(param, "to", ParamType::Int);
    const int fromId = param.GetInt("fr");
    const int toId = param.GetInt("to");
    if (toId == SelfId()) {
        const Smartfox::Invitation::Invitation invitation(param);
        _invitationList.push_back(invitation);
        AddInviteId(fromId);
        InvitationReceivedHandler.Raise(this, InvitationReceivedArgs(invitation));
    } else {
        // The server's copy of an invitation the player sent.
        AddInviteId(toId);
    }
    InvitationSendHandler.Raise(this);
}

void InvitationManager::HandleResult(const ParamObject& param) {
    const InvitationResult result(param);
    // The other player may stand in either field, depending on who invited whom, so both ids are
    // tested and both erased. With 3 under way, a result from 7 to 3 and one from 3 to 7 each
    // remove 3; erasing an id that is not listed does nothing.
    if (IsUnderWay(result.FromId) || IsUnderWay(result.ToId)) {
        std::erase(_inviteIds, result.ToId);
        std::erase(_inviteIds, result.FromId);
        const auto answered = std::find_if(_invitationList.begin(), _invitationList.end(), [&result](const auto& i) {
            return i.FromId == result.ToId || i.FromId == result.FromId;
        });
        if (answered != _invitationList.end()) _invitationList.erase(answered);
        InvitationAnswerHandler.Raise(this, InvitationAnswerArgs(result));
    }
    // Raised for unknown accounts too, and after the answer event when both apply.
    InvitationResultHandler.Raise(this, InvitationEventArgs(result.FromId));
}

void InvitationManager::HandleOutDate(const ParamObject& param) {
    // An expiry is read with the answer's record, which accepts a message without "r".
    const InvitationResult result(param);
    // The accounts stay under way until a result or a dispose.
    RemoveFirstInvitationFrom(result.ToId);
    InvitationOutDateHandler.Raise(this);
    if (auto* popups = Core::PopupPort::Instance()) popups->ShowLocalizedErrorMessage("INBOX_POPUP_INVITATION_OUT_DATE");
}

// Keeps the ids unique, so the server's copy of an invitation sent from here adds no second entry.
void InvitationManager::AddInviteId(int accountId) {
    if (!IsUnderWay(accountId)) _inviteIds.push_back(accountId);
}

bool InvitationManager::IsUnderWay(int accountId) const {
    return std::find(_inviteIds.begin(), _inviteIds.end(), accountId) != _inviteIds.end();
}

void InvitationManager::RemoveFirstInvitationFrom(int accountId) {
    // One account can have several entries, because received invitations are appended without a
    // duplicate check; the oldest one goes.
    const auto found = std::find_if(_invitationList.begin(), _invitationList.end(),
                                    [accountId](const auto& invitation) { return invitation.FromId == accountId; });
    if (found != _invitationList.end()) _invitationList.erase(found);
}

} // namespace Com::Ombrix::Smartfox::Invitation
