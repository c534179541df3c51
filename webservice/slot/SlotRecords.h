#pragma once

#include <nlohmann/json.hpp>

#include <vector>

namespace Com::Ombrix::WebService::Slot {

// The "data" of GET slot/item.
struct SlotItem {
    explicit SlotItem(const nlohmann::json& data);

    // The spin prices offered, in the server's order.
    std::vector<int> Prices;
    // Sent with the prices; nothing reads it.
    std::vector<int> Turn;
};

// The "data" of POST slot/account/buy: the server decides the reels and the reward. The reel
// symbols mean something only to the slot-machine screen.
struct SlotResult {
    explicit SlotResult(const nlohmann::json& data);

    int FirstReel = 0;
    int SecondReel = 0;
    int ThirdReel = 0;
    // Chips won by the spin.
    int Reward = 0;

    bool IsWin() const { return Reward > 0; }
};

// The "data" of GET slot/account/stats.
struct SlotStats {
    explicit SlotStats(const nlohmann::json& data);

    int Spent = 0;
    int Earned = 0;
};

struct BetChangedArgs {
    int Bet = 0;  // the selected price
};

struct SlotRewardArgs {
    int Reward = 0;
    int FirstReel = 0;
    int SecondReel = 0;
    int ThirdReel = 0;
};

} // namespace Com::Ombrix::WebService::Slot
