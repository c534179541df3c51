#pragma once

#include "realtime/module/ISfsModule.h"

#include <string>

namespace Com::Ombrix::Smartfox::Application {

struct ApplicationCommand {
    static constexpr int EnterMaintenance = 1;
    static constexpr int ExitMaintenance = 2;
};

// The server's notice that maintenance is over, shown to the player. The start of a maintenance
// reaches the client otherwise (a moderator message and the REST status), so it is not handled here.
class ApplicationManager final : public ISfsModule {
public:
    static constexpr const char* PREFIX = "app";

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    void Dispose() override {}
};

} // namespace Com::Ombrix::Smartfox::Application
