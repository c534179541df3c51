/*
 * Forwards the server's friend notices to the REST friend module, one call for each, and holds no
 * friend data itself. Every case follows the same path: read the required keys, look up the
 * module, then update it if it exists. A missing key throws before the update, so a friend is
 * never changed by half a notice. Requests go the other way through the base class.
 */
#include "realtime/push/FriendManager.h"

#include "realtime/push/PushRead.h"
#include "webservice/friend/FriendManager.h"

namespace Com::Ombrix::Smartfox::Friend {

using Platform::Realtime::ParamObject;
using WebService::Friend::FriendState;

void FriendManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) {
    const ParamObject& param = *sfsParams.Params();
    using Rest = WebService::Friend::FriendManager;
    // Each notice is read whole before the REST module is touched.
    switch (static_cast<FriendCommand>(sfsCommand.Command())) {
        case FriendCommand::FriendRequest: {
            WebService::Friend::FriendRequest request(param);
            // The record was built only for this call, so it is moved instead of copied.
            if (const auto friends = Push::RestModule<Rest>()) friends->AddPendingRequest(std::move(request));
            break;
        }
        case FriendCommand::AddFriend: {
            const int accountId = Push::RequiredInt(param, "i");
            if (const auto friends = Push::RestModule<Rest>()) friends->AddFriendItem(accountId);
            break;
        }
        case FriendCommand::RemoveFriend: {
            const int accountId = Push::RequiredInt(param, "i");
            if (const auto friends = Push::RestModule<Rest>()) friends->RemoveFriendItem(accountId);
            break;
        }
        case FriendCommand::DenyRequest: {
            const int accountId = Push::RequiredInt(param, "i");
            if (const auto friends = Push::RestModule<Rest>()) friends->DenyRequest(accountId);
            break;
        }
        case FriendCommand::OnlineStatus: {
            const int accountId = Push::RequiredInt(param, "i");
            // Read ahead of the update together with the id, so an id without its flag changes
            // nothing.
            const bool online = Push::RequiredBool(param, "o");
            if (const auto friends = Push::RestModule<Rest>()) friends->UpdateOnlineStatus(accountId, online);
            break;
        }
        case FriendCommand::FriendState: {
            const int accountId = Push::RequiredInt(param, "i");
            // The state arrives as a short and is cast to the REST module's own enum, so the
            // server's numbers and that enum's values must agree.
            const auto state = static_cast<FriendState>(Push::RequiredShort(param, "s"));
            if (const auto friends = Push::RestModule<Rest>()) friends->UpdateState(accountId, state);
            break;
        }
        case FriendCommand::AllFriendsState: {
            // Here "i" holds an array of ids, not the single id of the other notices. Both arrays
            // are read first, so a message that lacks either one updates no friend.
            const auto accountIds = Push::RequiredIntArray(param, "i");
            const auto states = Push::RequiredSByteArray(param, "s");
            if (const auto friends = Push::RestModule<Rest>()) friends->UpdateState(accountIds, states);
            break;
        }
        default: break;
    }
}

// Uses the command number under which the states of all friends also arrive, and sends no
// parameters. The result of SendRequest is dropped, so the caller does not learn when nothing was
// sent.
void FriendManager::RequestFriendState() { SendRequest(PREFIX, static_cast<int>(FriendCommand::AllFriendsState)); }

} // namespace Com::Ombrix::Smartfox::Friend
