#pragma once

#include "realtime/module/ISfsModule.h"

#include <string>

namespace Com::Ombrix::Smartfox::Surprise {

struct SurpriseCommand {
    static constexpr int Send = 1;
    static constexpr int SendAll = 3;
};

// The table's announcements of surprise items sent, handed to the REST surprise module: to chosen
// seats, or to every seat of the table.
class SurpriseManager final : public ISfsModule {
public:
    static constexpr const char* PREFIX = "sp";

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    void Dispose() override {}
};

} // namespace Com::Ombrix::Smartfox::Surprise
