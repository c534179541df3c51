#pragma once

#include "realtime/module/ISfsModule.h"

#include <string>

namespace Com::Ombrix::Smartfox::Message {

struct AdminMessageCommand {
    static constexpr int ReceivedMessage = 1;
};

// The server's notice of a new admin message: the REST admin-message module loads its list again.
class AdminMessageManager final : public ISfsModule {
public:
    static constexpr const char* PREFIX = "m";

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    void Dispose() override {}
};

} // namespace Com::Ombrix::Smartfox::Message
