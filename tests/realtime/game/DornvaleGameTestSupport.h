#pragma once

#include "tests/support/realtime/GameBatch.h"

#include "platform/base/Event.h"
#include "platform/realtime/ParamObject.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "realtime/game/dornvale/DornvaleGameTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The game server's messages of the Dornvale game, as the server writes them, and a recorder of
// what the Dornvale module raises.
namespace Testing::Dornvale {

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

using Testing::Batch;
using Testing::Step;

// Writes every event and callback of the module to `events` as one line each, in the order they
// are raised; the lines name the player ids and cards they carry.
inline void RecordEvents(Com::Ombrix::Smartfox::Game::Dornvale::DornvaleGameManager& game,
                         std::vector<std::string>& events) {
    using namespace Com::Ombrix::Smartfox::Game;
    using namespace Com::Ombrix::Smartfox::Game::Dornvale;
    using Empty = Base::EventArgs;
    const auto line = [&events](std::string text) { return [&events, text](const void*, const Empty&) { events.push_back(text); }; };
    (void)game.GameStartHandler.Add(line("game start"));
    (void)game.RoundStartHandler.Add(line("round start"));
    (void)game.UpdatePointHandler.Add(line("points"));
    (void)game.MyPlayerPassHandler.Add(line("my pass"));
    (void)game.PlayerDeactiveHandler.Add(line("deactive"));
    (void)game.MustPassTurnAct.Add(line("must pass"));
    (void)game.SelfCardMoveAct.Add(line("self move"));
    (void)game.FirstActiveInRound.Add(line("first turn"));
    (void)game.DornvaleReconnect.Add(line("reconnect"));
    (void)game.ChangeCardPhaseAct.Add(line("phase normal"));
    (void)game.SwapCardActiveHandler.Add([&events](const void*, const DornvaleSwapCardActiveEventArgs& e) {
        events.push_back("exchange " + Join(e.Message.PlayableCards));
    });
    (void)game.SwapCardActionHandler.Add([&events](const void*, const DornvaleSwapCardEventArgs& e) {
        events.push_back("move " + Join(e.SwapMessage.Cards) + " to " + std::to_string(e.SwapMessage.ToPlayerId) +
                         (e.SelfSwap ? " self" : ""));
    });
    (void)game.PlayCardHandler.Add([&events](const void*, const DornvalePlayCardEventArgs& e) {
        events.push_back("play " + std::to_string(e.PlayerId) + " " + Join(e.Cards) + (e.FirstPlayerEnd ? " first" : ""));
    });
    (void)game.RevolutionHandler.Add([&events](const void*, const DornvaleRevolutionEventArgs& e) {
        events.push_back(e.Message.HasRevolution ? "revolution" : "revolution over");
    });
    (void)game.TrickEndHandler.Add([&events](const void*, const DornvaleTrickEndEventArgs& e) {
        events.push_back("trick " + std::to_string(e.Message.PlayerId));
    });
    (void)game.DornvalePlayerActionHandler.Add([&events](const void*, const DornvalePlayerActionEventArgs& e) {
        events.push_back("action " + std::to_string(e.Message.PlayerId));
    });
    (void)game.DornvalePlayerActiveHandler.Add([&events](const void*, const DornvalePlayerActiveEventArgs& e) {
        events.push_back("turn " + std::to_string(e.Message.PlayerId));
    });
    (void)game.RoundEndHandler.Add([&events](const void*, const DornvaleRoundEndArgs&) { events.push_back("round end"); });
    (void)game.GameEndHandler.Add([&events](const void*, const GameEndEventArgs&) { events.push_back("game end"); });
    (void)game.DornvaleGameEndHandler.Add(
        [&events](const void*, const DornvaleGameEndArgs&) { events.push_back("dornvale game end"); });
    (void)game.DornvaleGetBackHandler.Add([&events](const void*, const DornvaleGetBackEventArgs& e) {
        events.push_back("get back " + Join(e.Message.Cards));
    });
    (void)game.DealCardHandler.Add([&events](const void*, const DealCardEventArgs& e) {
        events.push_back("deal " + Join(e.Message.Cards) + (e.IsReconnect ? " again" : ""));
    });
    (void)game.FirstEndAssholeAct.Add(
        [&events](const void*, const int& playerId) { events.push_back("asshole " + std::to_string(playerId)); });
}

} // namespace Testing::Dornvale
