#pragma once

#include "offline/BaseServerOffline.h"
#include "offline/QuintrelGameOffline.h"

#include <memory>

namespace Com::Ombrix::ServerOffline::Quintrel {

// Delays of the batch steps, in milliseconds.
struct WaitingTime {
    static constexpr int PlayerAction = 10000;
    static constexpr int PlayerActionBid = 15000;
    static constexpr int NPCAction = 500;
    static constexpr int RoundStart = 4000;
    static constexpr int BiddingStart = 3500;
    static constexpr int BiddingAction = 500;
    static constexpr int BiddingEnd = 2000;
    static constexpr int TrumpTaken = 3000;
    static constexpr int EndTrick = 1000;
    static constexpr int RoundEnd = 5000;
    static constexpr int NetworkLag = 200;
    static constexpr int DealCard = 6000;
    static constexpr int GameEnd = 6000;
};

struct GameEndPoint {
    static constexpr int QuintrelEndPoint = 500;
    static constexpr int MorvaskEndPoint = 1000;
};

struct GameStateMessage {
    static constexpr const char* NETWORK_LAG = "s";
    static constexpr const char* TIMES = "t";
    static constexpr const char* COMMANDS = "c";
    static constexpr const char* DATA = "d";
};

struct PerformActionMessage {
    static constexpr const char* PLAYER_ACTION = "a";
    static constexpr const char* CARDS = "c";
    static constexpr const char* BID = "b";
    static constexpr const char* BIDDING_MORVASK_TYPE = "t";
};

// The steps gathered for one batch, as seat 0 sees them.
struct GameStateMetadata {
    std::vector<std::int32_t> times;
    std::vector<std::string> commands;
    std::vector<Platform::Realtime::ParamObjectPtr> sfsArray;
    bool flag = true;
    int delayTime = 0;

    void Add(int delay, int command, Platform::Realtime::ParamObjectPtr data);
};

// Quintrel with the human at seat 0 and three bots, answered in batch messages (g.5).
class ServerQuintrelOffline : public BaseServerOffline {
public:
    // Abandons any running game.
    void StartGame(int gameVariant);
    void TakeResponse(Platform::Realtime::ParamObjectPtr data) override;

    // Where the next games draw their shuffles and random picks from; by default the process-wide source.
    void SetRandomSource(std::shared_ptr<IRandomSource> random) { _random = std::move(random); }
    // The running game, for inspection; null before the first StartGame.
    const QuintrelGameOffline* Game() const { return _quintrelGame.get(); }

private:
    static const CardManager& _cardManager();
    void handleGameState();
    void writeStep(GameStateMetadata& metadata) const;

    std::shared_ptr<IRandomSource> _random = std::make_shared<DefaultRandomSource>();
    std::shared_ptr<IRandomSource> _gameRandom;  // the running game's, outlives it
    std::unique_ptr<QuintrelGameOffline> _quintrelGame;
};

} // namespace Com::Ombrix::ServerOffline::Quintrel
