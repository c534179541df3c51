#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/friend/FriendRecords.h"
#include "webservice/friend/IFriendService.h"

#include "core/datastructures/NList.h"
#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Com::Ombrix::WebService::Friend {

// The player's friends with their online and play states, the requests received and the accounts
// asked. Loaded after every sign-in; from then on the game server's friend notices keep it current
// through the push entries. Every event is raised synchronously with the module as sender.
class FriendManager final : public IWSModule, public Core::IInjectable {
public:
    using FriendNList = Core::DataStructures::NList<FriendPtr>;

    Base::Event<RequestDeniedArgs> RequestDeniedHandler;
    // The received requests were replaced, grew or may have shrunk.
    Base::Event<> FriendRequestHandler;
    // As soon as a request is sent, before its answer.
    Base::Event<FriendRequestArgs> SendFriendRequestHandler;
    Base::Event<FriendRequestArgs> AddFriendPendingRequestHandler;
    Base::Event<FriendEventArgs> AddFriendHandler;
    // After the friend has left both lists.
    Base::Event<FriendEventArgs> RemoveFriendHandler;
    // Online or offline.
    Base::Event<FriendEventArgs> FriendStatusHandler;
    // Play state.
    Base::Event<FriendEventArgs> FriendStateHandler;
    Base::Event<> FriendLoadedHandler;
    // Just before AddFriendHandler.
    Base::Event<FriendEventArgs> FriendChatAddedHandler;
    // Before the re-sort and RemoveFriendHandler.
    Base::Event<FriendEventArgs> FriendChatRemovedHandler;
    // Every answer to SendRequest.
    Base::Event<RequestSentArgs> RequestSentHandler;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override;
    // The play states kept for non-friends, Limit and Total stay.
    void Dispose() override;

    void LoadFriends();

    // The module's own list, kept sorted: online friends first, then offline ones most recently
    // seen first. Copy it before reordering it.
    const FriendNList& Friends() const { return _friends; }
    // The online friends in the order they came online or were loaded.
    Core::DataStructures::NReadOnlyList<FriendPtr> OnlineFriends() const { return _onlineFriends.AsReadOnly(); }
    // A new list, in the order of Friends.
    std::vector<int> FriendIds() const;
    int TotalFriend() const { return _friends.Count(); }
    // The most friends the player may have; 0 until loaded.
    int Limit() const { return _limit; }
    int Total() const { return _total; }
    // A copy, newest pushed requests first.
    std::vector<FriendRequest> Requests() const;
    int RequestsCount() const { return static_cast<int>(_friendRequest.size()); }

    // Searched from the end of the list; null when the account is no friend.
    FriendPtr FindFriend(int accountId) const;
    bool IsFriend(int accountId) const { return FindFriend(accountId) != nullptr; }
    bool IsSentRequestTo(int accountId) const;
    bool IsRequestedFrom(int accountId) const;
    bool CanSendRequestTo(int accountId) const;

    // The module does not check that a request may be sent: offer it only when CanSendRequestTo.
    void SendRequest(int accountId);
    // Sent only while a request from that account is pending; otherwise the callback never runs.
    // The new friend arrives by push.
    void AcceptRequest(int accountId, WSManager::Action callback);
    // Refuses a received request; the lists change when the server's refusal notice comes.
    void RemoveRequest(int accountId);
    // The lists change when the server's removal notice comes.
    void RemoveFriend(int accountId);

    // The game server's notices.
    void AddPendingRequest(FriendRequest request);
    void AddFriendItem(int accountId);
    void RemoveFriendItem(int accountId);
    void DenyRequest(int accountId);
    void UpdateOnlineStatus(int accountId, bool online);
    void UpdateState(int accountId, FriendState state);
    // Paired by index; ids without a state, or states without an id, are ignored.
    void UpdateState(const std::vector<int>& accountIds, const std::vector<std::int8_t>& states);

private:
    void OnLimitLoaded(const Response& response);
    void OnTotalLoaded(const Response& response);
    void OnReceivedRequestLoaded(const Response& response);
    void OnSentRequestLoaded(const Response& response);
    void OnFriendsLoaded(const Response& response);
    void OnProfileLoaded(const Response& response);
    void OnRequestSent(const Response& response);

    void Sort();
    // The last pending request from the account, with FriendRequestHandler when there was one.
    void DropReceivedRequestFromEnd(int accountId);
    void DropSentRequest(int accountId);
    int IndexOfFriend(int accountId) const;

    std::shared_ptr<IFriendService> _service;
    std::vector<int> _sentRequests;
    FriendNList _friends;
    FriendNList _onlineFriends;
    std::vector<FriendRequest> _friendRequest;
    // Pushed for accounts that were no friends then; applied when they become friends.
    std::unordered_map<int, FriendState> _friendState;
    int _limit = 0;
    int _total = 0;
};

} // namespace Com::Ombrix::WebService::Friend
