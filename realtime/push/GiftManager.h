#pragma once

#include "platform/realtime/ParamObject.h"
#include "realtime/module/ISfsModule.h"

#include <string>

namespace Com::Ombrix::Smartfox::Gift {

struct GiftCommand {
    static constexpr int Received = 2;
};

// A received gift notice: the giver ("a") and the giver's name ("n").
struct Gift {
    static void Parse(const Platform::Realtime::ParamObject& object, int& accountId, std::string& name);
};

// The server's notice of a gift received, handed to the REST gift module.
class GiftManager final : public ISfsModule {
public:
    static constexpr const char* PREFIX = "gi";

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    void Dispose() override {}
};

} // namespace Com::Ombrix::Smartfox::Gift
