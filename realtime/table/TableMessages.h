#pragma once

#include "platform/realtime/ParamObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Com::Ombrix::Smartfox::Table {

// The records of the table messages; a required key that is missing or of another type throws
// Base::RecordError.

struct JoinMessage {
    explicit JoinMessage(const Platform::Realtime::ParamObject& param);
    bool IsPublic;
    bool HasJoinedArena;
    bool IsArena;
    int SurpriseCategoryId;
};

struct DornvaleJoinMessage : JoinMessage {
    explicit DornvaleJoinMessage(const Platform::Realtime::ParamObject& param);
    int BetId;
};

struct TableLeaveMessage {
    explicit TableLeaveMessage(const Platform::Realtime::ParamObject& param);
    bool IsReplay;
};

struct UpdateInfoMessage {
    explicit UpdateInfoMessage(const Platform::Realtime::ParamObject& param);
    int Jackpot;
    std::vector<std::int32_t> CreditsForWinner;
};

struct PlayerMessage {
    explicit PlayerMessage(const Platform::Realtime::ParamObject& param);
    int AccountId;
    int NPCAvatar;
    // Shown as the player's name: passed through NameUtils::CheckName.
    std::string Name;
    std::uint8_t PlayerId;
};

struct PlayerLeaveMessage {
    explicit PlayerLeaveMessage(const Platform::Realtime::ParamObject& param);
    std::uint8_t PlayerId;
};

struct ChangeCreatorArgs {
    int BotTime = -1;  // seconds left before a bot may be added; -1: none given
};

struct LeaveTableArgs {
    bool IsReplay = false;
};

struct UpdateInfoEventArgs {
    UpdateInfoMessage Message;
};

} // namespace Com::Ombrix::Smartfox::Table
