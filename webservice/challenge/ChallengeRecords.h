#pragma once

#include "platform/base/Event.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Com::Ombrix::WebService::Challenge {

// Where the player's challenge stands.
struct ChallengeStatus {
    static constexpr int None = 0;
    static constexpr int Accepted = 1;
    static constexpr int Rewarded = 2;
};

// The "data" of GET challenge; every key is required.
struct Challenge {
    Challenge() = default;
    explicit Challenge(const nlohmann::json& data);

    // Chips at stake.
    int Amount = 0;
    // Opened in the system browser once the challenge is accepted.
    std::string Link;
    // Picture path.
    std::string Image;
    std::string Title;
    // A ChallengeStatus value.
    int Status = ChallengeStatus::None;

    void Accept() { Status = ChallengeStatus::Accepted; }
};

// No challenge: the load failed.
struct LoadedArgs : Base::EventArgs {
    std::optional<WebService::Challenge::Challenge> Challenge;
};

struct AcceptedArgs : Base::EventArgs {
    bool Success = false;
    int Amount = 0;
    int Status = ChallengeStatus::None;
};

} // namespace Com::Ombrix::WebService::Challenge
