#pragma once

#include "platform/base/TimeSpan.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::League {

// The "data" of GET league/item.
struct LeagueConfig {
    explicit LeagueConfig(const nlohmann::json& data);

    // The league's picture path.
    std::string Image;
    // Seconds left in the current cycle.
    int RemainTime = 0;
};

// One tier and its medal.
struct LeagueMedal {
    explicit LeagueMedal(const nlohmann::json& data);

    int Tier = 0;
    int MaxReward = 0;
    int MinReward = 0;
    // Empty when the tier has no picture.
    std::string Image;
};

// The "data" of GET league/reward/stats.
struct LeagueMedalList {
    explicit LeagueMedalList(const nlohmann::json& data);

    // By tier; a later entry of a tier replaces an earlier one.
    std::map<int, LeagueMedal> Medals;
    // Every entry's tier in reply order, repeats included.
    std::vector<int> Tiers;
};

// A player's standing: the "data" of GET league/account, an element of GET league/account/tier.
struct LeagueAccountTier {
    explicit LeagueAccountTier(const nlohmann::json& data);

    // -1 when the server leaves it out.
    int AccountId = -1;
    int Star = 0;
    int Tier = 0;
};

// The "data" of GET league/account/tier.
struct LeagueAccountTierList {
    explicit LeagueAccountTierList(const nlohmann::json& data);

    std::vector<LeagueAccountTier> Medals;
};

// The player's reward of the last cycle: the "data" of GET league/account/reward.
struct LeaguePlayerReward {
    explicit LeaguePlayerReward(const nlohmann::json& data);

    int AccountId = -1;
    int Position = 0;
    int Star = 0;
    int Tier = 0;
    int Ruby = 0;
};

// What one position of the division wins.
struct LeagueReward {
    explicit LeagueReward(const nlohmann::json& data);

    int Position = 0;
    int Ruby = 0;
    int Star = 0;
    int Tier = 0;
};

// The "data" of GET league/reward/all.
struct LeagueRewardList {
    explicit LeagueRewardList(const nlohmann::json& data);

    std::vector<LeagueReward> Rewards;
};

// One row of the division ranking.
class LeaguePlayerRank {
public:
    explicit LeaguePlayerRank(const nlohmann::json& data);

    int AccountId = 0;
    // Points in the current cycle.
    int Point = 0;
    int Position = 0;
    // Empty when the server sends none.
    std::string Avatar;

    // The display name: default guest names read as the translated guest name with the account id.
    std::string Name() const;
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
};

// One page of GET league/account/rank/division.
struct LeaguePlayerRankList {
    explicit LeaguePlayerRankList(const nlohmann::json& data);

    // Players in the whole division.
    int Total = 0;
    // Position of this page's first row in the whole list.
    int Offset = 0;
    std::vector<LeaguePlayerRank> PlayersRank;
};

// An item of the league's ruby shop.
struct LeagueShopItem {
    explicit LeagueShopItem(const nlohmann::json& data);

    int Price = 0;
    std::string Name;
    std::string Image;
};

struct MedalLoadedArgs {
    MedalLoadedArgs(int accountId, std::string url, int star, int tier)
        : Url(std::move(url)), AccountId(accountId), Star(star), Tier(tier) {}

    // The tier's medal picture path.
    std::string Url;
    int AccountId;
    int Star;
    int Tier;
};

struct RemainTimeUpdatedArgs {
    explicit RemainTimeUpdatedArgs(Base::TimeSpan timeSpan) : TimeSpan(timeSpan) {}

    // The time left in the cycle.
    Base::TimeSpan TimeSpan;
};

} // namespace Com::Ombrix::WebService::League
