#pragma once

#include "realtime/module/ISfsModule.h"

#include <string>

namespace Com::Ombrix::Smartfox::League {

enum class LeagueCommand { UpdateRank = 1 };

// The server's notice that a league cycle ended: the REST league module says so and loads again.
class LeagueManager final : public ISfsModule {
public:
    static constexpr const char* PREFIX = "lg";

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    void Dispose() override {}
};

} // namespace Com::Ombrix::Smartfox::League
