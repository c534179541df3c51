#pragma once

// The player's table on the local back end's game server: three scripted opponents, the deal,
// their turns, the player's turns answered by what the client sends, the rounds' and the game's
// ends. The table outlives the game server's connections, so a client that comes back after a
// restart is seated again and the running game is replayed to it, as a real server does. The
// messenger's chat has a public room with a few players and lines in it, and a friend answers a
// private line; the friends' play states are answered, with a waiting friend's invitation.

#include "world/server/FakeGameServer.h"

#include "platform/realtime/ParamObject.h"

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace World {

class GameWorld {
public:
    using Extension = FakeGameServer::Extension;
    using Cards = std::vector<std::string>;
    using Clock = std::chrono::steady_clock;

    // The account signed in, as the messenger's chat names it; the clock the player's turn runs on.
    explicit GameWorld(int accountId = 0, std::string accountName = {},
                       std::function<Clock::time_point()> now = Clock::now)
        : _now(std::move(now)), _accountId(accountId), _accountName(std::move(accountName)) {}

    // The player's seat id, and the rounds of a game.
    static constexpr int Self = 1;
    static constexpr int Rounds = 3;

    // The replies to a request of the client; called on the game server's thread.
    std::vector<Extension> Handle(const Extension& request);
    // What a server sends a player it holds at a table after the player signs in again.
    std::vector<Extension> AfterLogin();
    // The game's opening at the seated table, to send to the client; nothing when no one sits.
    std::optional<Extension> Start();
    // Games start by themselves this long after the player sits down, as the others join; without
    // it, only Start() starts one.
    void StartGamesAfter(std::optional<std::chrono::milliseconds> delay) { _startAfter = delay; }
    // What the table sends as time goes by: the game's opening once its start is due, and, once the
    // player's turn clock has run out, the move a server plays for the player.
    std::vector<Extension> Tick();
    // Each bet's variant, by bet id: tables of the variants with jokers deal them too.
    void SetBetVariants(std::map<int, int> variants) {
        const std::lock_guard lock(_mutex);
        _betVariants = std::move(variants);
    }
    // Lines for the test about the game's course since the last call.
    std::vector<std::string> TakeReports();
    // The chips the player won in the games ended since the last call, for the account to credit.
    std::vector<int> TakeWinnings();
    // What the scripted game pays the player, who wins it.
    static constexpr int Winnings = 120;

private:
    enum class Phase { Empty, Seated, Playing, Ended };

    struct Step {
        int command;
        Platform::Realtime::ParamObjectPtr data;
        int time;
    };

    std::vector<Extension> Seating() const;
    // The running game from its start, replayed by the client at once.
    Extension Rejoin() const;
    // Plays the opponents from whoever is on turn until it is the player's turn or the game ends.
    void Continue(std::vector<Step>& steps);
    void Deal(std::vector<Step>& steps);
    void Apply(int player, const Cards& played, std::vector<Step>& steps);
    void EndRound(std::vector<Step>& steps);
    Extension Send(std::vector<Step> steps);
    std::vector<Extension> OnAction(const Platform::Realtime::ParamObject* params);
    // The player's move, the player's own or played for them: `cards` empty passes.
    Extension PlayOwn(const Cards& cards);

    std::optional<Extension> StartLocked();

    std::function<Clock::time_point()> _now;
    std::optional<std::chrono::milliseconds> _startAfter;
    Clock::time_point _seatedAt{};
    // When the player's turn clock runs out, while it is the player's turn.
    std::optional<Clock::time_point> _ownDeadline;
    std::vector<Extension> OnChat(const Extension& request);
    std::vector<Extension> OnFriendStates();
    std::vector<Extension> OnTableChat(const Platform::Realtime::ParamObject* params);

    int _accountId;
    std::string _accountName;
    bool _invited = false;

    mutable std::mutex _mutex;
    Phase _phase = Phase::Empty;
    int _betId = 0;
    std::map<int, int> _betVariants;
    int _round = 0;
    int _tricks = 0;
    int _turn = 0;
    int _lastPlayer = -1;
    std::string _top;  // the card to beat, empty when the trick is open
    int _passes = 0;
    bool _wentOut = false;  // an opponent went out first this game
    std::array<Cards, 4> _hands;
    std::vector<int> _actions;  // what the player may do on the current turn
    Cards _playable;
    std::array<int, 4> _roundPoints{};
    std::array<int, 4> _gamePoints{};
    // Every batch of the running game, for a rejoin.
    std::vector<Platform::Realtime::ParamObjectPtr> _history;
    std::vector<std::string> _reports;
    std::vector<int> _winnings;
};

} // namespace World
