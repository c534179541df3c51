#pragma once

#include "platform/base/Event.h"
#include "platform/realtime/ParamObject.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Friend {

// A friend's play state.
enum class FriendState : int { OutGame = 0, Waiting = 1, InGame = 2 };

// One friend of the player. A required key that is missing throws Base::RecordError; null in a
// required key reads as 0, false or empty text. Numbers and booleans may also come as text.
class Friend {
public:
    explicit Friend(const nlohmann::json& data);

    int AccountId = 0;
    // The picture path, handed to the avatar widget with the account id.
    std::string Avatar;
    int Gender = 0;
    std::string FacebookId;
    bool IsOnline = false;
    // Seconds since the friend was last seen, as the server counted at load time; never advanced here.
    int OfflineTime = 0;
    // Only pushes set it.
    FriendState State = FriendState::OutGame;

    // The guest name with the id when the server's name is empty or the default one.
    std::string Name() const;

private:
    std::string _name;
};

using FriendPtr = std::shared_ptr<Friend>;

// A friend request the player has received.
class FriendRequest {
public:
    // From a REST object: "accountId" and "name", both required.
    explicit FriendRequest(const nlohmann::json& data);
    // From the game server's notice: "a" (int) and "n" (text), both required.
    explicit FriendRequest(const Platform::Realtime::ParamObject& data);
    FriendRequest(int accountId, std::string name) : AccountId(accountId), _name(std::move(name)) {}

    int AccountId = 0;

    std::string Name() const;

private:
    std::string _name;
};

// The payload of GET friend/all: one friend per element, in reply order.
struct FriendList {
    explicit FriendList(const nlohmann::json& data);
    std::vector<FriendPtr> Friends;
};

// The payload of GET friend/request/received.
struct FriendRequestList {
    explicit FriendRequestList(const nlohmann::json& data);
    std::vector<FriendRequest> Requests;
};

// The payload of GET friend/request/sent: the accounts the player has asked.
struct FriendRequestIds {
    explicit FriendRequestIds(const nlohmann::json& data);
    std::vector<int> Ids;
};

struct FriendEventArgs : Base::EventArgs {
    explicit FriendEventArgs(FriendPtr record) : Friend(std::move(record)), AccountId(Friend->AccountId) {}
    FriendPtr Friend;
    int AccountId;
};

struct FriendRequestArgs : Base::EventArgs {
    explicit FriendRequestArgs(int accountId) : AccountId(accountId) {}
    int AccountId;
};

struct RequestDeniedArgs : Base::EventArgs {
    explicit RequestDeniedArgs(int accountId) : AccountId(accountId) {}
    int AccountId;
};

struct RequestSentArgs : Base::EventArgs {
    // The recipient's friend list is full (610).
    bool LimitReached = false;
    // The player's own friend list is full (611).
    bool SelfLimitReached = false;
};

} // namespace Com::Ombrix::WebService::Friend
