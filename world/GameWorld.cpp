#include "world/GameWorld.h"

#include "world/DornvaleMessages.h"

#include <algorithm>
#include <utility>
#include <cstdint>

namespace World {

namespace {

using Platform::Realtime::ParamObject;
using World::Dornvale::DornvalePlayCardAction;

constexpr const char* RankOrder[] = {"3", "4", "5", "6", "7", "8", "9", "1", "J", "Q", "K", "A", "2"};
constexpr const char* Suits[] = {"C", "D", "H", "S"};
constexpr int RankCount = 13;
// The variants whose 54-card deck holds two jokers, as the catalogue numbers them.
constexpr int Revolution = 1;
constexpr int Equalizing = 2;
constexpr const char* Jokers[] = {"0H", "0S"};
constexpr int TricksPerRound = 2;

// The opponents by seat id; the player sits at id 1.
struct Opponent {
    int id;
    const char* name;
    int accountId;
};
constexpr Opponent Opponents[] = {{2, "Bea", 51}, {3, "Cid", 52}, {0, "Dee", 53}};

// Milliseconds the client takes over each step: long enough to be seen, short enough for a test.
constexpr int OpponentStep = 400;
constexpr int TrickPause = 1200;
constexpr int DealTime = 4000;
constexpr int RoundEndTime = 6000;
constexpr int RevolutionTime = 2000;
// The title of the round's last.
constexpr int LastTitle = 4;
// The player's turn: longer than any test takes to tap, so the server plays for the player only when
// nobody does; a moment's grace covers the way to the client and back.
constexpr int OwnTurn = 60000;
constexpr int OwnTurnGrace = 2000;

// The messenger's public room as the player comes in: who is there and what they said last. The
// friend Mira is one of the world's REST friends; the others are strangers.
struct Talker {
    int accountId;
    const char* name;
    int gender;
};
constexpr Talker Talkers[] = {{61, "Mira", 2}, {62, "Olek", 1}, {63, "Sanne", 2}, {64, "Tavi", 1}, {81, "Rolf", 1}, {82, "Yuki", 2}};
constexpr int InRoom[] = {61, 81, 82};
struct Line {
    int from;
    const char* text;
};
constexpr Line RoomHistory[] = {{81, "Anyone up for a game at 500?"},
                                {82, "Me! Give me a minute to finish this one."},
                                {61, "Good luck at the tables, everyone."}};

const Talker* TalkerOf(int accountId) {
    for (const auto& talker : Talkers)
        if (talker.accountId == accountId) return &talker;
    return nullptr;
}

// A chat line as the server sends it; `to` -1 for the public room.
Platform::Realtime::ParamObjectPtr ChatLine(int from, int to, const std::string& name, const std::string& text) {
    auto line = ParamObject::NewInstance();
    line->PutInt("fr", from);
    if (to != -1) line->PutInt("to", to);
    line->PutInt("c", 0);
    line->PutUtfString("n", name);
    line->PutUtfString("m", text);
    return line;
}

int RankOf(const std::string& card) {
    const std::string rank = card.substr(0, 1);
    for (int i = 0; i < RankCount; ++i)
        if (rank == RankOrder[i]) return i;
    return -1;
}

int Next(int player) { return (player + 1) % 4; }

} // namespace

std::vector<GameWorld::Extension> GameWorld::Seating() const {
    std::vector<Extension> replies{{"t.5", Dornvale::TableJoin(_betId)}, {"t.43", Dornvale::PlayerSeat(Self)}};
    for (const auto& opponent : Opponents)
        replies.push_back({"t.43", Dornvale::PlayerSeat(opponent.id, std::string(opponent.name), opponent.accountId)});
    return replies;
}

GameWorld::Extension GameWorld::Rejoin() const {
    auto rejoin = ParamObject::NewInstance();
    rejoin->PutIntArray("gp", std::vector<std::int32_t>(_gamePoints.begin(), _gamePoints.end()));
    rejoin->PutIntArray("rp", std::vector<std::int32_t>(_roundPoints.begin(), _roundPoints.end()));
    rejoin->PutParamObjectArray("b", _history);
    return {"g.0", rejoin};
}

std::vector<GameWorld::Extension> GameWorld::Handle(const Extension& request) {
    const std::lock_guard lock(_mutex);
    if (request.cmd == "t.10" && _phase == Phase::Empty) {
        // Play now seats the player at a table of the bet asked for, with the three opponents.
        _betId = request.params && request.params->ContainsKey("bi") ? request.params->GetInt("bi") : 11;
        _phase = Phase::Seated;
        _seatedAt = _now();
        _reports.push_back("table seated");
        return Seating();
    }
    const bool newMatch = request.cmd == "t.10" && _phase == Phase::Ended;
    if ((request.cmd == "t.9" || newMatch) && _phase == Phase::Ended) {
        // A replay, or a new match asked for from the end of a game: the player leaves for a new
        // table of the same bet, and is seated there at once.
        _phase = Phase::Seated;
        _seatedAt = _now();
        _reports.push_back(newMatch ? "table new match" : "table replayed");
        auto left = ParamObject::NewInstance();
        left->PutBool("r", true);
        std::vector<Extension> replies{{"t.7", left}};
        for (auto& seat : Seating()) replies.push_back(std::move(seat));
        return replies;
    }
    if (request.cmd == "t.29" && _phase != Phase::Empty) {
        // The player came back: seated again, and the running game replayed.
        std::vector<Extension> replies = Seating();
        if (_phase == Phase::Playing) replies.push_back(Rejoin());
        _reports.push_back("table rejoined");
        return replies;
    }
    // The inactive player's notice asks for the running game again.
    if (request.cmd == "g.0" && _phase == Phase::Playing) return {Rejoin()};
    if (request.cmd == "t.7" && _phase != Phase::Empty) {
        _phase = Phase::Empty;
        _history.clear();
        _reports.push_back("table left");
        auto left = ParamObject::NewInstance();
        left->PutBool("r", false);
        return {{"t.7", left}};
    }
    if (request.cmd == "g.1") return OnAction(request.params.get());
    if (request.cmd == "c.1" && _phase != Phase::Empty) return OnTableChat(request.params.get());
    if (request.cmd.starts_with("c.")) return OnChat(request);
    if (request.cmd == "f.7") return OnFriendStates();
    return {};
}

std::vector<GameWorld::Extension> GameWorld::OnTableChat(const ParamObject* params) {
    // A line of text or one of the preset sentences, shown to the whole table: the player's own too.
    const bool text = params && params->ContainsKey("m");
    const bool sentence = params && params->ContainsKey("si");
    if (!text && !sentence) return {};
    auto line = ParamObject::NewInstance();
    line->PutInt("i", _accountId);
    line->PutByte("fr", static_cast<std::uint8_t>(Self));
    line->PutUtfString("m", text ? params->GetUtfString("m") : std::string());
    if (sentence) line->PutInt("si", params->GetInt("si"));
    _reports.push_back(text ? "table chat " + params->GetUtfString("m") : "table chat sentence " + std::to_string(params->GetInt("si")));
    return {{"c.1", line}};
}

std::vector<GameWorld::Extension> GameWorld::OnFriendStates() {
    // Mira waits at a table, Olek plays, the offline two are out of the game.
    auto states = ParamObject::NewInstance();
    states->PutIntArray("i", {61, 62, 63, 64});
    states->PutByteArray("s", {1, 2, 0, 0});
    _reports.push_back("friend states");
    // Asked each time the lobby loads: a waiting friend's invitation finds the player the first time
    // only, as one invitation is sent once.
    if (std::exchange(_invited, true)) return {{"f.7", states}};
    auto invitation = ParamObject::NewInstance();
    invitation->PutInt("fr", 61);
    invitation->PutInt("to", _accountId);
    invitation->PutBool("s", true);
    invitation->PutByte("v", 0);
    invitation->PutInt("b", 100);
    return {{"f.7", states}, {"i.1", invitation}};
}

std::vector<GameWorld::Extension> GameWorld::OnChat(const Extension& request) {
    if (request.cmd == "c.6") {
        std::vector<Platform::Realtime::ParamObjectPtr> users, history;
        for (const int id : InRoom) {
            const Talker& talker = *TalkerOf(id);
            auto user = ParamObject::NewInstance();
            user->PutInt("a", talker.accountId);
            user->PutByte("g", static_cast<std::uint8_t>(talker.gender));
            user->PutUtfString("n", talker.name);
            users.push_back(user);
        }
        for (const auto& line : RoomHistory) {
            const Talker& talker = *TalkerOf(line.from);
            auto kept = ChatLine(talker.accountId, -1, talker.name, line.text);
            // A history line names its sender whole, for one who has left since.
            kept->PutInt("a", talker.accountId);
            kept->PutByte("g", static_cast<std::uint8_t>(talker.gender));
            history.push_back(kept);
        }
        auto joined = ParamObject::NewInstance();
        joined->PutParamObjectArray("p", users);
        joined->PutParamObjectArray("m", history);
        _reports.push_back("chat joined");
        return {{"c.6", joined}};
    }
    if (request.cmd == "c.7") {
        // Enough games won that the public room is open to the player.
        auto stat = ParamObject::NewInstance();
        stat->PutInt("w", 12);
        stat->PutInt("t", 5);
        return {{"c.7", stat}};
    }
    if (request.cmd != "c.4" || !request.params || !request.params->ContainsKey("m")) return {};
    const std::string text = request.params->GetUtfString("m");
    const int to = request.params->ContainsKey("to") ? request.params->GetInt("to") : -1;
    // The server echoes the player's own line, to the room or to the partner.
    std::vector<Extension> replies{{"c.4", ChatLine(_accountId, to, _accountName, text)}};
    if (to == -1) {
        _reports.push_back("chat public " + text);
        return replies;
    }
    _reports.push_back("chat private " + std::to_string(to) + " " + text);
    if (const Talker* partner = TalkerOf(to))
        replies.push_back({"c.4", ChatLine(partner->accountId, _accountId, partner->name,
                                           "Hi " + _accountName + "! Up for a game later?")});
    return replies;
}

std::vector<GameWorld::Extension> GameWorld::AfterLogin() {
    const std::lock_guard lock(_mutex);
    if (_phase == Phase::Empty) return {};
    return {{"t.28", ParamObject::NewInstance()}};
}

std::optional<GameWorld::Extension> GameWorld::Start() {
    const std::lock_guard lock(_mutex);
    return StartLocked();
}

std::optional<GameWorld::Extension> GameWorld::StartLocked() {
    if (_phase != Phase::Seated && _phase != Phase::Ended) return std::nullopt;
    _phase = Phase::Playing;
    _round = 0;
    _wentOut = false;
    _roundPoints = {};
    _gamePoints = {};
    _history.clear();
    std::vector<Step> steps{{6, Dornvale::GameStart(0), 0}};
    Deal(steps);
    Continue(steps);
    return Send(std::move(steps));
}

std::vector<GameWorld::Extension> GameWorld::Tick() {
    const std::lock_guard lock(_mutex);
    if (_phase == Phase::Seated && _startAfter && _now() >= _seatedAt + *_startAfter) {
        _reports.push_back("game started");
        return {*StartLocked()};
    }
    if (_phase != Phase::Playing || _turn != Self || !_ownDeadline || _now() < *_ownDeadline) return {};
    // As the server does for an absent player: the lowest card that beats the table, or a pass.
    const Cards cards = _playable.empty() ? Cards{} : Cards{_playable.front()};
    _reports.push_back(cards.empty() ? "world passed for the player" : "world played " + cards.front() + " for the player");
    return {PlayOwn(cards)};
}

std::vector<std::string> GameWorld::TakeReports() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_reports, {});
}

std::vector<int> GameWorld::TakeWinnings() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_winnings, {});
}

void GameWorld::Deal(std::vector<Step>& steps) {
    ++_round;
    _tricks = 0;
    _passes = 0;
    _lastPlayer = -1;
    _top.clear();
    _roundPoints = {};
    // Every seat holds one card of each rank, so a single tap always plays a whole group; the
    // suits turn round from one round to the next.
    for (auto& hand : _hands) hand.clear();
    for (int rank = 0; rank < RankCount; ++rank) {
        _hands[Self].push_back(std::string(RankOrder[rank]) + Suits[(rank + _round) % 4]);
        for (int o = 0; o < 3; ++o)
            _hands[static_cast<std::size_t>(Opponents[o].id)].push_back(std::string(RankOrder[rank]) +
                                                                        Suits[(rank + _round + o + 1) % 4]);
    }
    _turn = Opponents[0].id;
    // With jokers the first two to play take them, as a client counts the 54 cards out. No joker
    // beats a card here, and a lead takes the hand's first card, so the scripted players keep them.
    const auto variant = _betVariants.find(_betId);
    if (variant != _betVariants.end() && (variant->second == Revolution || variant->second == Equalizing)) {
        int seat = _turn;
        for (const char* joker : Jokers) {
            _hands[static_cast<std::size_t>(seat)].push_back(joker);
            seat = Next(seat);
        }
    }
    steps.push_back({7, Dornvale::RoundStart(_round), 0});
    steps.push_back({100, Dornvale::Deal(_hands[Self], _turn), DealTime});
    std::string counts;
    for (const auto& hand : _hands) counts += " " + std::to_string(hand.size());
    _reports.push_back("round " + std::to_string(_round) + " dealt:" + counts);
}

void GameWorld::Continue(std::vector<Step>& steps) {
    while (_phase == Phase::Playing) {
        auto& hand = _hands[static_cast<std::size_t>(_turn)];
        Cards higher;
        for (const auto& card : hand)
            if (_top.empty() || RankOf(card) > RankOf(_top)) higher.push_back(card);
        if (_turn == Self) {
            _playable = higher;
            _actions = _top.empty() ? std::vector<int>{1} : higher.empty() ? std::vector<int>{0} : std::vector<int>{0, 1};
            steps.push_back({103,
                             Dornvale::Turn(Self, std::vector<std::int32_t>(_actions.begin(), _actions.end()),
                                            higher.empty() ? std::nullopt : std::optional<Cards>(higher)),
                             OwnTurn});
            _reports.push_back(std::string("turn ") + (_top.empty() ? "lead" : higher.empty() ? "pass" : "follow"));
            return;
        }
        // An opponent plays the lowest card that beats the table, or passes.
        const bool leads = _top.empty();
        steps.push_back({103, Dornvale::Turn(_turn, leads ? std::vector<std::int32_t>{1} : std::vector<std::int32_t>{0, 1}),
                         OpponentStep});
        const Cards played = higher.empty() ? Cards{} : Cards{higher.front()};
        // The first round's last trick opens with an opponent going out first on a card that may
        // not end a hand, which makes them the round's last: the table marks the seat.
        const bool goesOut = _round == 1 && _tricks == TricksPerRound - 1 && !played.empty() && !_wentOut;
        steps.push_back({104,
                         Dornvale::Act(_turn, played.empty() ? DornvalePlayCardAction::Pass : DornvalePlayCardAction::Play,
                                       played, goesOut ? LastTitle : -1, goesOut),
                         OpponentStep});
        if (goesOut) {
            _wentOut = true;
            _reports.push_back("first out " + std::to_string(_turn));
        }
        // The game's first lead starts a revolution, so that the table shows one early in every game.
        if (leads && _round == 1 && _tricks == 0 && !played.empty()) {
            steps.push_back({106, Dornvale::Revolution(_turn, true), RevolutionTime});
            _reports.push_back("revolution");
        }
        Apply(_turn, played, steps);
    }
}

void GameWorld::Apply(int player, const Cards& played, std::vector<Step>& steps) {
    if (played.empty()) {
        ++_passes;
    } else {
        auto& hand = _hands[static_cast<std::size_t>(player)];
        for (const auto& card : played) std::erase(hand, card);
        _top = played.back();
        _lastPlayer = player;
        _passes = 0;
    }
    if (_lastPlayer < 0 || _passes < 3) {
        _turn = Next(player);
        return;
    }
    // Everyone else passed: the trick goes to the last to play, who leads the next.
    steps.push_back({105, Dornvale::TrickEnd(_lastPlayer), TrickPause});
    _turn = _lastPlayer;
    _top.clear();
    _passes = 0;
    if (++_tricks == TricksPerRound) EndRound(steps);
}

void GameWorld::EndRound(std::vector<Step>& steps) {
    // The places turn round from one round to the next; the player wins the last.
    static constexpr int Points[Rounds][4] = {{10, 40, 30, 0}, {20, 10, 40, 30}, {30, 40, 10, 20}};
    for (std::size_t id = 0; id < 4; ++id) {
        _roundPoints[id] = Points[_round - 1][id];
        _gamePoints[id] += _roundPoints[id];
    }
    const std::vector<std::int32_t> round(_roundPoints.begin(), _roundPoints.end());
    const std::vector<std::int32_t> game(_gamePoints.begin(), _gamePoints.end());
    steps.push_back({8, Dornvale::RoundEnd(round, game), RoundEndTime});
    _reports.push_back("round " + std::to_string(_round) + " ended");
    if (_round < Rounds) {
        Deal(steps);
        return;
    }
    steps.push_back({10, World::EndOfGame(game, Winnings), 0});
    _winnings.push_back(Winnings);
    _phase = Phase::Ended;
    _history.clear();
    _reports.push_back("game over");
}

GameWorld::Extension GameWorld::Send(std::vector<Step> steps) {
    // The client plays the batch out step by step: the player's clock starts at the last step.
    _ownDeadline.reset();
    if (_phase == Phase::Playing && _turn == Self && !steps.empty()) {
        int before = OwnTurn + OwnTurnGrace;
        for (std::size_t i = 0; i + 1 < steps.size(); ++i) before += steps[i].time;
        _ownDeadline = _now() + std::chrono::milliseconds(before);
    }
    std::vector<World::Step> batch;
    for (auto& step : steps) batch.push_back({step.command, std::move(step.data), step.time});
    auto message = World::Batch(batch);
    if (_phase == Phase::Playing) _history.push_back(message);
    return {"g.5", message};
}

std::vector<GameWorld::Extension> GameWorld::OnAction(const ParamObject* params) {
    if (_phase != Phase::Playing || _turn != Self || !params || !params->ContainsKey("a")) {
        _reports.push_back("action refused");
        return {};
    }
    const int action = params->GetByte("a");
    const Cards cards = params->ContainsKey("c") ? params->GetUtfStringArray("c") : Cards{};
    const bool play = action == static_cast<int>(DornvalePlayCardAction::Play) && cards.size() == 1 &&
                      std::count(_playable.begin(), _playable.end(), cards.front()) == 1;
    const bool pass = action == static_cast<int>(DornvalePlayCardAction::Pass) &&
                      std::count(_actions.begin(), _actions.end(), 0) == 1;
    if (!play && !pass) {
        _reports.push_back("action refused");
        return {};
    }
    _reports.push_back(play ? "player played " + cards.front() : "player passed");
    return {PlayOwn(play ? cards : Cards{})};
}

GameWorld::Extension GameWorld::PlayOwn(const Cards& cards) {
    std::vector<Step> steps{
        {104, Dornvale::Act(Self, cards.empty() ? DornvalePlayCardAction::Pass : DornvalePlayCardAction::Play, cards),
         OpponentStep}};
    Apply(Self, cards, steps);
    Continue(steps);
    return Send(std::move(steps));
}

} // namespace World
