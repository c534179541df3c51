/*
 * Subscribes a handler to each listed event of a game manager and turns every raise into a short
 * text line, so that a test can compare a whole course of play with a list of strings. Events
 * without details of interest get a fixed text from one shared factory; the others format ids,
 * cards or flags from their arguments. All handlers append to the same caller-owned vector, which
 * keeps the order across different events. The tokens returned by Add are discarded, so the vector
 * must outlive any further raise by the manager.
 */
#pragma once

#include "world/DornvaleMessages.h"

#include "platform/base/Event.h"
#include "platform/realtime/ParamObject.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "realtime/game/dornvale/DornvaleGameTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A recorder of what the Dornvale module raises; the server's messages it is fed are the shared
// builders of the support folder.
namespace World::Dornvale {

// Writes every event and callback of the module to `events` as one line each, in the order they
// are raised; the lines name the player ids and cards they carry.
inline void RecordEvents(Com::Ombrix::Smartfox::Game::Dornvale::DornvaleGameManager& game,
                         std::vector<std::string>& events) {
    using namespace Com::Ombrix::Smartfox::Game;
    using namespace Com::Ombrix::Smartfox::Game::Dornvale;
    using Empty = Base::EventArgs;
    // The text is captured by value because the parameter is gone once the factory returns, while
    // the vector is captured by reference so that the handler writes to the caller's list.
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
        // The suffix shows up only when SelfSwap is set: a move to player 3 ends in "to 3" or in
        // "to 3 self".
        events.push_back("move " + Join(e.SwapMessage.Cards) + " to " + std::to_string(e.SwapMessage.ToPlayerId) +
                         (e.SelfSwap ? " self" : ""));
    });
    (void)game.PlayCardHandler.Add([&events](const void*, const DornvalePlayCardEventArgs& e) {
        events.push_back("play " + std::to_string(e.PlayerId) + " " + Join(e.Cards) + (e.FirstPlayerEnd ? " first" : ""));
    });
    (void)game.RevolutionHandler.Add([&events](const void*, const DornvaleRevolutionEventArgs& e) {
        // One event reports both the start and the end of a revolution, and the flag in the
        // message picks the text.
        events.push_back(e.Message.HasRevolution ? "revolution" : "revolution over");
    });
    (void)game.TrickEndHandler.Add([&events](const void*, const DornvaleTrickEndEventArgs& e) {
        // Only the player id goes into the line, so a difference in the rest of the message does
        // not show in the recorded list.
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
        // A hand dealt anew on a reconnect raises the same event as a normal deal, and the suffix
        // keeps the two apart.
        events.push_back("deal " + Join(e.Message.Cards) + (e.IsReconnect ? " again" : ""));
    });
    (void)game.FirstEndAssholeAct.Add(
        [&events](const void*, const int& playerId) { events.push_back("asshole " + std::to_string(playerId)); });
}

} // namespace World::Dornvale
