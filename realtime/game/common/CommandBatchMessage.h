#pragma once

#include "platform/realtime/ParamObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Com::Ombrix::Smartfox::Game::Common {

// A batch of game commands (5); entry i of each list belongs to command i. Lists of unequal
// lengths, or a command that is not a decimal number, make the batch unreadable
// (Base::RecordError): replaying it would pair commands with another command's data and times.
struct CommandBatchMessage {
    explicit CommandBatchMessage(const Platform::Realtime::ParamObject& param);

    // Milliseconds: "a", or the action times when the batch has no "a".
    std::vector<std::int32_t> WaitingTimes;
    // Milliseconds: "t".
    std::vector<std::int32_t> ActionTimes;
    // "c": command numbers in decimal.
    std::vector<std::string> Commands;
    // "d": each command's parameter object.
    std::vector<Platform::Realtime::ParamObjectPtr> Data;
    // "s": the server's send time, epoch milliseconds.
    std::optional<std::int64_t> SendTime;
};

// A rejoin (0): the batches of the running game, read in full before any of them is replayed.
struct RejoinMessage {
    explicit RejoinMessage(const Platform::Realtime::ParamObject& param);

    std::vector<CommandBatchMessage> Batches;
    // "r".
    std::optional<int> RankPenalty;
};

} // namespace Com::Ombrix::Smartfox::Game::Common
