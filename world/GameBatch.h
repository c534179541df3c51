#pragma once

#include "platform/realtime/ParamObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace World {

// One command of a game batch as the server sends it, with its delay.
struct Step {
    int command;
    Platform::Realtime::ParamObjectPtr data;
    // Milliseconds; also the action time.
    int time = 0;
};

// The steps as one batch message: parallel arrays of times, command numbers and data.
inline Platform::Realtime::ParamObjectPtr Batch(const std::vector<Step>& steps) {
    std::vector<std::int32_t> times;
    std::vector<std::string> commands;
    std::vector<Platform::Realtime::ParamObjectPtr> data;
    for (const auto& step : steps) {
        times.push_back(step.time);
        commands.push_back(std::to_string(step.command));
        data.push_back(step.data);
    }
    auto batch = Platform::Realtime::ParamObject::NewInstance();
    batch->PutIntArray("t", std::move(times));
    batch->PutUtfStringArray("c", std::move(commands));
    batch->PutParamObjectArray("d", std::move(data));
    return batch;
}

} // namespace World
