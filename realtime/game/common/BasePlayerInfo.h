#pragma once

#include <optional>
#include <string>

namespace Com::Ombrix::WebService::Account {
class Profile;
}
namespace Com::Ombrix::Smartfox::Table {
struct PlayerMessage;
}

namespace Com::Ombrix::Smartfox::Game {

// The public identity of a seated user.
struct UserInfo {
    int AccountId = 0;
    // The social-network id; empty when none is known.
    std::string FacebookId;
    std::string Name;
    // The avatar picture's path.
    std::string Avatar;
    int Gender = 0;

    static UserInfo Parse(const WebService::Account::Profile& data, const std::string& facebookId,
                          const std::string& avatar);
    static UserInfo Parse(const Table::PlayerMessage& data);
    static UserInfo Parse(int accountId, const std::string& name);
};

// One seat of the table; seat 0 is always the player.
class BasePlayerInfo {
public:
    BasePlayerInfo() { Reset(); }
    virtual ~BasePlayerInfo() = default;
    BasePlayerInfo(const BasePlayerInfo&) = delete;
    BasePlayerInfo& operator=(const BasePlayerInfo&) = delete;

    bool HasData = false;
    // A bot's avatar number; -1 once the seat is emptied.
    int NPCAvatar = -1;
    // The server's player id of the seat.
    int PlayerId = 0;
    bool IsNPC = false;
    // Nothing for an empty seat.
    std::optional<UserInfo> UserInfoData;
    int AccountId = -1;
    std::string Name;
    // The seat index, set once when the seat is made.
    int LocalId = 0;

    // Empties the seat; its player id, bot flag and index stay.
    void Reset();
    virtual void ResetGameData() {}

    void SetLocalId(int localId) { LocalId = localId; }
    void SetPlayerId(int playerId) { PlayerId = playerId; }

    // Another player, from the table's player message.
    void Parse(const Table::PlayerMessage& data);
    // The player, from the own profile.
    void Parse(const WebService::Account::Profile& data, const std::string& facebookId, const std::string& avatar);
    void ParseDefault(const std::string& name);
};

} // namespace Com::Ombrix::Smartfox::Game
