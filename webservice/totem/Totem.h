#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Com::Ombrix::WebService::Totem {

// The free reward's state: the "data" of GET totem and PUT totem/receive.
struct Totem {
    explicit Totem(const nlohmann::json& data);

    // Chips the reward gives now; 0 or less: not available.
    int Value = 0;
    // Seconds until the server's next reward state.
    std::int64_t RemainTime = 0;
    bool IsSpecial = false;
};

// The "data" of GET totem/stats.
struct TotemStatistics {
    explicit TotemStatistics(const nlohmann::json& data);

    int TotalView = 0;
    int CurrentView = 0;
    int Earned = 0;
};

} // namespace Com::Ombrix::WebService::Totem
