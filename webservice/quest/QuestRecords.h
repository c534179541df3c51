#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Quest {

// How a quest is shown: in the list, or held apart as the one special quest.
struct QuestItemDisplayType {
    static constexpr int Normal = 0;
    static constexpr int Special = 1;
};

// One quest of "quest/game". Every key is required.
class Quest {
public:
    explicit Quest(const nlohmann::json& data);

    void ClaimReward() { HasRewarded = true; }
    // One second less; not floored at zero.
    void UpdateRemainTime() { --RemainTime; }

    int Id = 0;
    int DisplayType = QuestItemDisplayType::Normal;
    int RequiredGame = 0;
    // Games counted so far: complete once it reaches RequiredGame.
    int Game = 0;
    // Chips paid on claim.
    int Reward = 0;
    // Seconds left.
    std::int64_t RemainTime = 0;
    bool HasRewarded = false;
    std::string Title;
};

// One booster package sold in the store. Every key is required.
class QuestBoostItem {
public:
    explicit QuestBoostItem(const nlohmann::json& data);

    int Id = 0;
    // The store's product id.
    std::string PackageId;
    float Price = 0;
    // Active time bought, in seconds.
    int ExpireSecond = 0;
    float Ratio = 0;
    std::string Link;
};

// The "data" array of "quest/game", in reply order.
class QuestList {
public:
    explicit QuestList(const nlohmann::json& data);

    std::vector<Quest> Items;
};

// The "data" array of "quest/boost", in reply order.
class QuestBoostItemList {
public:
    explicit QuestBoostItemList(const nlohmann::json& data);

    std::vector<QuestBoostItem> Items;
};

// The "data" of "quest/boost/time".
class QuestBoostTime {
public:
    explicit QuestBoostTime(const nlohmann::json& data);

    // Seconds left of the active booster.
    std::int64_t RemainTime = 0;
};

// The "data" of "quest/stats".
class QuestStatistic {
public:
    explicit QuestStatistic(const nlohmann::json& data);

    int Earned = 0;
};

struct RemainTimeUpdateArgs {
    // Seconds.
    std::int64_t RemainTime = 0;
};

struct ClaimRewardArgs {
    // The claimed quest's id.
    int ItemId = 0;
};

} // namespace Com::Ombrix::WebService::Quest
