/*
 * Reads command batches and the rejoin record from a parameter object and checks them before use.
 * A RejoinMessage builds one CommandBatchMessage per entry of its list, so an error in one batch
 * throws out of the whole rejoin and none is kept.
 */
#include "realtime/game/common/CommandBatchMessage.h"

#include "core/utils/ParseInteger.h"
#include "platform/base/RecordError.h"
#include "platform/realtime/ParamRead.h"

#include <limits>

namespace Com::Ombrix::Smartfox::Game::Common {

using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamType;

CommandBatchMessage::CommandBatchMessage(const ParamObject& param)
    : ActionTimes(RequiredIntArray(param, "t")),
      Commands(RequiredTextArray(param, "c")),
      Data(RequiredObjectArray(param, "d")) {
    WaitingTimes = HasKey(param, "a", ParamType::IntArray) ? param.GetIntArray("a") : ActionTimes;
    if (HasKey(param, "s", ParamType::Long)) SendTime = param.GetLong("s");

    const auto count = Commands.size();
    if (ActionTimes.size() != count || WaitingTimes.size() != count || Data.size() != count)
        throw Base::RecordError("a command batch whose lists differ in length");
    for (const auto& command : Commands) {
        // Parsed as 64 bits so that a number beyond int is seen and refused: 2147483648 parses but
        // exceeds the maximum of 2147483647.
        const auto number = Utils::Detail::ParseInt64(command);
        if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
            throw Base::RecordError("a command batch with a command that is not a number");
    }
}

RejoinMessage::RejoinMessage(const ParamObject& param) {
    for (const auto& batch : RequiredObjectArray(param, "b")) Batches.emplace_back(*batch);
    if (HasKey(param, "r", ParamType::Int)) RankPenalty = param.GetInt("r");
}

} // namespace Com::Ombrix::Smartfox::Game::Common
