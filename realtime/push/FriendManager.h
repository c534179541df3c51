#pragma once

#include "realtime/module/SfsRequestableModule.h"

#include <string>

namespace Com::Ombrix::Smartfox::Friend {

enum class FriendCommand {
    FriendRequest = 1,
    AddFriend = 2,
    RemoveFriend = 3,
    DenyRequest = 4,
    OnlineStatus = 5,
    FriendState = 6,
    AllFriendsState = 7,
};

// The server's friend notices (requests, new and removed friends, refusals, online and play
// states), handed to the REST friend module; and the request for every friend's play state.
class FriendManager final : public SfsRequestableModule {
public:
    static constexpr const char* PREFIX = "f";

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    void Dispose() override {}

    // The server answers with the play states of all friends (f.7).
    void RequestFriendState();
};

} // namespace Com::Ombrix::Smartfox::Friend
