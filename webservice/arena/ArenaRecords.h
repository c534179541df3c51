#pragma once

#include "platform/base/Event.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Com::Ombrix::WebService::Arena {

// The phase of a published arena; other numbers pass through unchanged.
enum class ArenaStatus : int { Published = 2, Started = 3, Closed = 4, Ended = 5 };

// Where the player's registration in an arena stands.
enum class ArenaAccountStatus : int { PLAYING = 1, REFUND = 2, REWARDED = 3, JACKPOT = 4 };

// The records read from the arena replies. A required key that is missing or of another kind throws
// Base::RecordError; a JSON null reads as 0 or empty text; an optional text key reads as empty text
// when absent.

// One published arena.
struct ArenaItem {
    ArenaItem() = default;
    explicit ArenaItem(const nlohmann::json& data);

    int Id = 0;
    // Entry price in chips.
    int Price = 0;
    int VariantId = 0;
    // The server's comma-separated prize list, one text per part.
    std::vector<std::string> Prizes;
    // An instant in epoch seconds (UTC): the server sends the seconds that remain, which are counted
    // from the whole second at which the reply was read, one second early.
    std::int64_t RemainTime = 0;
    std::string BackgroundImage;
    ArenaStatus Status = ArenaStatus::Published;
};

// The player's registration in one arena.
struct ArenaAccount {
    ArenaAccount() = default;
    explicit ArenaAccount(const nlohmann::json& data);

    int ArenaId = 0;
    int AccountId = 0;
    int Streak = 0;
    ArenaAccountStatus Status = ArenaAccountStatus::PLAYING;
    int Reward = 0;
};

struct ArenaAccountStatistics {
    ArenaAccountStatistics() = default;
    explicit ArenaAccountStatistics(const nlohmann::json& data);

    int TotalArena = 0;
    int Enrollment = 0;
    int Spent = 0;
    int Earned = 0;
};

// The live figures of one arena.
struct ArenaStatistic {
    ArenaStatistic() = default;
    explicit ArenaStatistic(const nlohmann::json& data);

    int ArenaId = 0;
    // Players registered.
    int Registers = 0;
    int Jackpot = 0;
};

// One leaderboard row.
class ArenaRank {
public:
    ArenaRank() = default;
    explicit ArenaRank(const nlohmann::json& data);

    int ArenaId = 0;
    int AccountId = 0;
    int Position = 0;
    int Value = 0;

    // The shown name: the guest name with the account id for an empty or server-made guest name.
    std::string Name() const;
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
};

// One player's figures of a season.
class ArenaStatisticsAccount {
public:
    ArenaStatisticsAccount() = default;
    explicit ArenaStatisticsAccount(const nlohmann::json& data);

    int AccountId = 0;
    int BestStreak = 0;
    int Win = 0;
    int ChipWon = 0;
    int Rank = 0;
    // Picture path.
    std::string Medal;

    // As ArenaRank::Name.
    std::string Name() const;
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
};

struct ArenaMedal {
    ArenaMedal() = default;
    explicit ArenaMedal(const nlohmann::json& data);

    std::string Image;
    int Rank = 0;
};

struct ArenaMedalAccount {
    ArenaMedalAccount() = default;
    explicit ArenaMedalAccount(const nlohmann::json& data);

    int AccountId = 0;
    // Picture path.
    std::string Medal;
};

struct ArenaType {
    ArenaType() = default;
    explicit ArenaType(const nlohmann::json& data);

    int Id = 0;
    int Variant = 0;
    std::string Name;
};

// The list replies, each built from a JSON array of objects. In the tables a later element with the
// same arena id replaces the earlier one.

struct ArenaItemList {
    explicit ArenaItemList(const nlohmann::json& data);
    std::vector<ArenaItem> Items;
};

struct ArenaAccountList {
    explicit ArenaAccountList(const nlohmann::json& data);
    std::unordered_map<int, ArenaAccount> AccountList;
};

struct ArenaStatisticList {
    explicit ArenaStatisticList(const nlohmann::json& data);
    std::unordered_map<int, ArenaStatistic> StatisticList;
};

// The player's rank per arena.
struct ArenaRankDict {
    explicit ArenaRankDict(const nlohmann::json& data);
    std::unordered_map<int, ArenaRank> ArenaRanks;
};

// A leaderboard, in reply order.
struct ArenaRankList {
    explicit ArenaRankList(const nlohmann::json& data);
    std::vector<ArenaRank> ArenaRanks;
};

// The medals of an arena's ranks; the server lists them lowest first, the screens want them highest
// first, so they are kept in reverse reply order.
struct ArenaMedalList {
    explicit ArenaMedalList(const nlohmann::json& data);
    std::vector<ArenaMedal> Medals;
};

struct ArenaMedalAccountList {
    explicit ArenaMedalAccountList(const nlohmann::json& data);
    std::vector<ArenaMedalAccount> Medals;
};

struct ArenaStatisticsAccountList {
    explicit ArenaStatisticsAccountList(const nlohmann::json& data);
    std::vector<ArenaStatisticsAccount> ListStatisticsAccount;
};

using ArenaTypes = std::vector<ArenaType>;

struct ArenaTypeList {
    explicit ArenaTypeList(const nlohmann::json& data);
    ArenaTypes ArenaType;
};

// The arena module's entry for one arena; each part is absent until its load has answered.
struct Arena {
    std::optional<ArenaItem> Item;
    std::optional<ArenaRank> Rank;
    std::optional<ArenaAccount> Account;
    std::optional<ArenaStatistic> Statistic;
    std::optional<ArenaStatisticsAccount> LastSeasonStatisticsAccount;
};

// The arguments of the arena module's events.

struct ArenaRemovedArgs : Base::EventArgs {
    int ArenaId = 0;
};

struct ArenaLoadMedalArgs : Base::EventArgs {
    int VariantId = 0;
    int AccountId = 0;
    std::string Medal;
};

// No list: the request failed.
struct LeaderboardLoadedArgs : Base::EventArgs {
    std::optional<std::vector<ArenaRank>> Ranks;
};

struct SeasonMasterLoadedArgs : Base::EventArgs {
    std::optional<std::vector<ArenaRank>> Ranks;
};

struct LastSeasonMasterLoadedArgs : Base::EventArgs {
    std::optional<std::vector<ArenaStatisticsAccount>> StatsAccounts;
};

struct MedalRankLoadedArgs : Base::EventArgs {
    std::vector<ArenaMedal> Medals;
};

struct RegisterArgs : Base::EventArgs {
    bool Complete = false;
    bool NotEnoughChip = false;
};

struct RewardClaimedArgs : Base::EventArgs {
    bool Complete = false;
};

struct ReloadStatisticArgs : Base::EventArgs {
    ArenaStatistic Statistic;
};

} // namespace Com::Ombrix::WebService::Arena
