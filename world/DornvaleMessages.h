#pragma once

// The game server's messages of a Dornvale table and game, as the server writes them: shared by the
// in-process tests and the local back end that scripts a whole game for the real client.

#include "world/GameBatch.h"

#include "platform/realtime/ParamObject.h"
#include "realtime/game/dornvale/DornvaleGameTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace World::Dornvale {

using Cards = std::vector<std::string>;
using Com::Ombrix::Smartfox::Game::Dornvale::DornvalePlayCardAction;
using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;

inline std::string Join(const Cards& cards) {
    std::string text;
    for (const auto& card : cards) text += (text.empty() ? "" : ",") + card;
    return text;
}

inline ParamObjectPtr GameStart(int rankPenalty) {
    auto p = ParamObject::NewInstance();
    p->PutInt("r", rankPenalty);
    return p;
}

inline ParamObjectPtr RoundStart(int round) {
    auto p = ParamObject::NewInstance();
    p->PutInt("r", round);
    return p;
}

inline ParamObjectPtr Deal(Cards cards, int starter) {
    auto p = ParamObject::NewInstance();
    p->PutUtfStringArray("c", std::move(cards));
    p->PutByte("p", static_cast<std::uint8_t>(starter));
    return p;
}

// A turn start; without cards the server names no playable cards.
inline ParamObjectPtr Turn(int player, std::vector<std::int32_t> actions, std::optional<Cards> cards = std::nullopt,
                           bool notice = false) {
    auto p = ParamObject::NewInstance();
    p->PutByte("p", static_cast<std::uint8_t>(player));
    if (cards) p->PutUtfStringArray("c", std::move(*cards));
    p->PutBool("n", notice);
    p->PutIntArray("a", std::move(actions));
    return p;
}

// A player's action; a title of -1 and no first finisher are left out, as the server does.
inline ParamObjectPtr Act(int player, DornvalePlayCardAction action, Cards cards = {}, int title = -1,
                          bool first = false) {
    auto p = ParamObject::NewInstance();
    p->PutByte("p", static_cast<std::uint8_t>(player));
    p->PutUtfStringArray("c", std::move(cards));
    p->PutBool("e", false);
    p->PutByte("a", static_cast<std::uint8_t>(action));
    if (title >= 0) p->PutByte("r", static_cast<std::uint8_t>(title));
    if (first) p->PutBool("f", true);
    return p;
}

inline ParamObjectPtr Exchange(std::vector<std::int32_t> givers, Cards cards, int receiver) {
    auto p = ParamObject::NewInstance();
    p->PutIntArray("p", std::move(givers));
    p->PutInt("n", static_cast<std::int32_t>(cards.size()));
    p->PutUtfStringArray("c", std::move(cards));
    p->PutInt("r", receiver);
    return p;
}

inline ParamObjectPtr Move(Cards cards, std::optional<int> to, std::optional<int> from) {
    auto p = ParamObject::NewInstance();
    p->PutUtfStringArray("m", std::move(cards));
    if (to) p->PutByte("t", static_cast<std::uint8_t>(*to));
    if (from) p->PutByte("f", static_cast<std::uint8_t>(*from));
    return p;
}

inline ParamObjectPtr TrickEnd(int winner) {
    auto p = ParamObject::NewInstance();
    p->PutByte("p", static_cast<std::uint8_t>(winner));
    return p;
}

inline ParamObjectPtr Revolution(int player, bool on) {
    auto p = ParamObject::NewInstance();
    p->PutInt("p", player);
    p->PutBool("r", on);
    return p;
}

inline ParamObjectPtr RoundEnd(std::vector<std::int32_t> roundPoints, std::vector<std::int32_t> gamePoints,
                               std::vector<std::int32_t> titles = {}) {
    auto p = ParamObject::NewInstance();
    p->PutIntArray("rp", std::move(roundPoints));
    p->PutIntArray("gp", std::move(gamePoints));
    if (!titles.empty()) p->PutIntArray("rr", std::move(titles));
    return p;
}

struct GameData {
    int chips;
    int oldRank;
    int newRank;
};

inline ParamObjectPtr GameEnd(std::vector<std::int32_t> winners, std::optional<GameData> data = std::nullopt,
                              std::optional<int> arenaStreak = std::nullopt) {
    auto match = ParamObject::NewInstance();
    match->PutIntArray("w", std::move(winners));
    auto p = ParamObject::NewInstance();
    p->PutParamObject("m", match);
    if (data) {
        auto d = ParamObject::NewInstance();
        d->PutInt("c", data->chips);
        d->PutIntArray("p", {0, 0, 0, 0});
        d->PutInt("or", data->oldRank);
        d->PutInt("nr", data->newRank);
        p->PutParamObject("d", d);
    }
    if (arenaStreak) {
        auto a = ParamObject::NewInstance();
        a->PutInt("i", 5);
        a->PutInt("s", *arenaStreak);
        p->PutParamObject("a", a);
    }
    return p;
}

// A seat announced by table command 43: without a name it is the player's own.
inline ParamObjectPtr PlayerSeat(int id, const std::optional<std::string>& name = std::nullopt, int accountId = 0) {
    auto seat = ParamObject::NewInstance();
    seat->PutByte("p", static_cast<std::uint8_t>(id));
    if (name) {
        seat->PutUtfString("n", *name);
        seat->PutInt("i", accountId);
    }
    return seat;
}

// The join of a public table of that bet, table command 5.
inline ParamObjectPtr TableJoin(int betId) {
    auto join = ParamObject::NewInstance();
    join->PutBool("pb", true);
    join->PutBool("aj", false);
    join->PutBool("at", false);
    join->PutInt("si", 0);
    join->PutInt("bi", betId);
    return join;
}

using World::Batch;
using World::Step;

} // namespace World::Dornvale

namespace World {

// The game end as the server sends it: the game points by player id, the chip change and the
// rating before and after.
inline Platform::Realtime::ParamObjectPtr EndOfGame(std::vector<std::int32_t> points, int chips = 120,
                                                    int oldRank = 1000, int newRank = 1010) {
    using Platform::Realtime::ParamObject;
    auto match = ParamObject::NewInstance();
    match->PutIntArray("w", {0});
    auto data = ParamObject::NewInstance();
    data->PutInt("c", chips);
    data->PutIntArray("p", std::move(points));
    data->PutInt("or", oldRank);
    data->PutInt("nr", newRank);
    auto p = ParamObject::NewInstance();
    p->PutParamObject("m", match);
    p->PutParamObject("d", data);
    return p;
}

} // namespace World
