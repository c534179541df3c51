/*
 * Maps the friend operations to REST calls by choosing path, reply type and verb, and hands them
 * to the shared WSManager, which runs the callback with the reply. The load calls name no verb and
 * use the default of Load; the calls that change something name theirs. Nothing is kept between
 * calls.
 */
#include "webservice/friend/FriendService.h"

#include "webservice/friend/FriendRecords.h"

#include "core/di/Container.h"

#include <string>

namespace Com::Ombrix::WebService::Friend {

// Must have been resolved before the first call, since the methods use _wsManager without a null
// test.
void FriendService::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&FriendService::_wsManager); }

void FriendService::LoadFriends(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<FriendList>(), "friend/all");
}

// Shares its path with RemoveFriend, "friend/42" for account 42; only the verb tells them apart.
void FriendService::LoadProfile(int accountId, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<Friend>(), "friend/" + std::to_string(accountId));
}

void FriendService::LoadReceivedRequest(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<FriendRequestList>(), "friend/request/received");
}

void FriendService::LoadSentRequest(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<FriendRequestIds>(), "friend/request/sent");
}

void FriendService::SendRequest(int accountId, WSManager::Action callback) {
    // ForwardData returns the account id with the reply, so one callback can serve requests to
    // several accounts.
    _wsManager->Load(std::move(callback), ContentType::Text(), "friend/request/" + std::to_string(accountId), {},
                     "POST", ForwardData(accountId));
}

void FriendService::AcceptRequest(int accountId, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Text(),
                     "friend/request/" + std::to_string(accountId) + "/accept", {}, "PUT", ForwardData(accountId));
}

void FriendService::DenyRequest(int accountId, WSManager::Action callback) {
    // No forward data here: a callback that needs the account id has to capture it.
    _wsManager->Load(std::move(callback), ContentType::Text(), "friend/request/" + std::to_string(accountId) + "/deny",
                     {}, "PUT");
}

void FriendService::RemoveFriend(int accountId, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Text(), "friend/" + std::to_string(accountId), {}, "DELETE");
}

void FriendService::LoadLimit(WSManager::Action callback) {
    // The reply is a bare number, so no record type is involved.
    _wsManager->Load(std::move(callback), ContentType::Integer(), "friend/limit");
}

void FriendService::LoadTotal(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Integer(), "friend/total");
}

} // namespace Com::Ombrix::WebService::Friend
