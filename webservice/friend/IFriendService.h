#pragma once

#include "webservice/core/WSManager.h"

namespace Com::Ombrix::WebService::Friend {

// The friend calls of the REST service. Each hands the parsed reply to its callback, which may be
// empty (fire and forget).
class IFriendService {
public:
    virtual ~IFriendService() = default;

    // A FriendList.
    virtual void LoadFriends(WSManager::Action callback) = 0;
    // One Friend.
    virtual void LoadProfile(int accountId, WSManager::Action callback) = 0;
    // A FriendRequestList.
    virtual void LoadReceivedRequest(WSManager::Action callback) = 0;
    // FriendRequestIds.
    virtual void LoadSentRequest(WSManager::Action callback) = 0;
    // Text; the account id comes back as the forward data.
    virtual void SendRequest(int accountId, WSManager::Action callback) = 0;
    // Text; the account id comes back as the forward data.
    virtual void AcceptRequest(int accountId, WSManager::Action callback) = 0;
    // Text.
    virtual void DenyRequest(int accountId, WSManager::Action callback) = 0;
    // Text.
    virtual void RemoveFriend(int accountId, WSManager::Action callback) = 0;
    // An int.
    virtual void LoadLimit(WSManager::Action callback) = 0;
    // An int.
    virtual void LoadTotal(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Friend
