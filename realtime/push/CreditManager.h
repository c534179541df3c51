#pragma once

#include "platform/realtime/ParamObject.h"
#include "realtime/module/ISfsModule.h"

#include <string>

namespace Com::Ombrix::Smartfox::Credit {

enum class CreditCommand { UpdateChip = 1, UpdateRuby = 2, UpdateVipStatus = 3 };

struct UpdateChipMessage {
    explicit UpdateChipMessage(const Platform::Realtime::ParamObject& param);
    // The new chip total.
    int Credit;
    // A CreditEarnType value.
    int Type;
};

struct UpdateVipMessage {
    explicit UpdateVipMessage(const Platform::Realtime::ParamObject& param);
    bool VipStatus;
};

// The server's chip totals, ruby changes and VIP flag, handed to the REST credit module: the client
// never computes a chip total itself.
class CreditManager final : public ISfsModule {
public:
    static constexpr const char* PREFIX = "cr";

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    void Dispose() override {}
};

} // namespace Com::Ombrix::Smartfox::Credit
