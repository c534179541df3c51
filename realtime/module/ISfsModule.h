#pragma once

#include "platform/realtime/ParamObject.h"

#include <string>
#include <utility>

namespace Com::Ombrix::Smartfox {

class ISfsRspCommand {
public:
    virtual ~ISfsRspCommand() = default;
    virtual int Command() const = 0;
};

class ISfsRspParams {
public:
    virtual ~ISfsRspParams() = default;
    // Never null: a message without parameters carries an empty object.
    virtual const Platform::Realtime::ParamObjectPtr& Params() const = 0;
};

struct SfsCommand final : ISfsRspCommand {
    explicit SfsCommand(int command) : _command(command) {}
    int Command() const override { return _command; }

private:
    int _command;
};

struct SfsParams final : ISfsRspParams {
    explicit SfsParams(Platform::Realtime::ParamObjectPtr params) : _params(std::move(params)) {}
    const Platform::Realtime::ParamObjectPtr& Params() const override { return _params; }

private:
    Platform::Realtime::ParamObjectPtr _params;
};

// A feature of the game server, addressed by its command prefix. Initialize and Dispose alternate
// any number of times: at every connection start and every reconnection attempt.
class ISfsModule {
public:
    virtual ~ISfsModule() = default;
    virtual std::string Prefix() const = 0;
    virtual void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) = 0;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
};

} // namespace Com::Ombrix::Smartfox
