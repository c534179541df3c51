#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Game {

enum class GameBetLockStatus { None = 0, Permanent = 1, TimeEvent = 2, TimeVisible = 3 };

struct GameBetType {
    static constexpr int Normal = 1;
    // A table at such a bet is a special table.
    static constexpr int Premium = 2;
};

// The catalogue's records, each read from a reply's payload; a required key that is missing or of
// another kind throws Base::RecordError.

struct GameVariant {
    explicit GameVariant(const nlohmann::json& data);
    int Id;
    std::string Title;
    std::string Name;
};

struct GameVariantList {
    explicit GameVariantList(const nlohmann::json& data);
    std::vector<GameVariant> Variants;
};

// One table stake of a variant, with its lock.
class GameBet {
public:
    virtual ~GameBet() = default;
    virtual void Parse(const nlohmann::json& data);
    void UpdateBet(GameBetLockStatus lockType, std::int64_t fromTime, std::int64_t toTime, bool playable);

    int Id = 0;
    int VariantId = 0;
    // Chips to join.
    int Cost = 0;
    int Type = 0;
    GameBetLockStatus LockType = GameBetLockStatus::None;
    // Epoch milliseconds.
    std::int64_t FromTime = 0;
    std::int64_t ToTime = 0;
    bool Playable = false;
};

template <class T>
struct GameBetList {
    explicit GameBetList(const nlohmann::json& data);
    std::vector<std::shared_ptr<T>> Bets;
};

struct BetRange {
    explicit BetRange(const nlohmann::json& data);
    int Bet;
    int CreditMin;
    // -1: no upper limit.
    int CreditMax;
};

struct BetRangeList {
    explicit BetRangeList(const nlohmann::json& data);
    std::vector<BetRange> Bets;
};

struct GameReport {
    explicit GameReport(const nlohmann::json& data);
    int PenaltyGame;
    int PlayedGame;
};

struct GameStats {
    explicit GameStats(const nlohmann::json& data);
    int Spent;
    int Earned;
};

struct PenaltyUpdatedArgs {
    bool IsPenalty = false;
    int PenaltyGame = 0;
    int PlayedGame = 0;
};

// The payload as a list; anything else is unreadable.
const nlohmann::json& PayloadList(const nlohmann::json& data);

template <class T>
GameBetList<T>::GameBetList(const nlohmann::json& data) {
    for (const auto& element : PayloadList(data)) {
        auto bet = std::make_shared<T>();
        bet->Parse(element);
        Bets.push_back(std::move(bet));
    }
}

} // namespace Com::Ombrix::WebService::Game
