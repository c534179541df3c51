/*
 * Fills and empties table seats. Parse and ParseDefault mark the seat as taken and build its
 * UserInfo from a table message, the own profile or a bare name; Reset returns it to the empty
 * state and ends in the virtual ResetGameData, where a game can clear its own data. The
 * constructor runs Reset too, but at that point the call reaches the base version.
 */
#include "realtime/game/common/BasePlayerInfo.h"

#include "core/utils/NameUtils.h"
#include "realtime/table/TableMessages.h"
#include "webservice/account/Profile.h"

namespace Com::Ombrix::Smartfox::Game {

UserInfo UserInfo::Parse(const WebService::Account::Profile& data, const std::string& facebookId,
                         const std::string& avatar) {
    UserInfo user;
    user.AccountId = data.Id;
    user.FacebookId = facebookId;
    user.Name = data.Name();
    user.Avatar = avatar;
    return user;
}

UserInfo UserInfo::Parse(const Table::PlayerMessage& data) {
    return Parse(data.AccountId, Utils::NameUtils::CheckName(data.Name, data.AccountId));
}

UserInfo UserInfo::Parse(int accountId, const std::string& name) {
    UserInfo user;
    user.AccountId = accountId;
    user.Name = name;
    return user;
}

void BasePlayerInfo::Reset() {
    HasData = false;
    UserInfoData.reset();
    NPCAvatar = -1;
    AccountId = -1;
    Name.clear();
    ResetGameData();
}

void BasePlayerInfo::Parse(const Table::PlayerMessage& data) {
    HasData = true;
    NPCAvatar = data.NPCAvatar;
    // 0 stands for a human; another number marks a bot.
    IsNPC = NPCAvatar != 0;
    PlayerId = data.PlayerId;
    UserInfoData = UserInfo::Parse(data);
    AccountId = UserInfoData->AccountId;
    // The message's name as sent; UserInfoData holds what CheckName returned for it, so the two
    // can differ.
    Name = data.Name;
}

void BasePlayerInfo::Parse(const WebService::Account::Profile& data, const std::string& facebookId,
                           const std::string& avatar) {
    HasData = true;
    IsNPC = false;
    AccountId = data.Id;
    UserInfoData = UserInfo::Parse(data, facebookId, avatar);
    Name = data.Name();
}

void BasePlayerInfo::ParseDefault(const std::string& name) {
    HasData = true;
    IsNPC = false;
    UserInfoData = UserInfo::Parse(0, name);
    Name = name;
}

} // namespace Com::Ombrix::Smartfox::Game
