#pragma once

#include "table/dornvale/BetData.h"

#include "platform/engine/Math.h"
#include "realtime/game/dornvale/DornvaleGameTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Base {
class Enumerator;
}
namespace Engine {
class Behaviour;
}

namespace Com::Ombrix::Dornvale::View::InGame {

// Small helpers of the table and the lobby: the texts of card names, the place colours, a countdown
// and the lobby's bets.
class DornvaleUtils {
public:
    static constexpr const char* FRANCE_LOCALE = "fr_FR";

    // The rank as shown to the player; "" for anything but a two-character name.
    static std::string GetCardName(const std::string& cardName);
    static std::string GetFranceCardName(char rank);
    // The index of the suit in the text renderer's symbol set (clubs, hearts, diamonds, spades).
    static int GetCardSymbolId(const std::string& cardName);
    static std::string GetCardNameAndSymbolTag(const std::string& cardName);

    // Counts duration seconds down on obj in ticks of timePerRound seconds of real time, telling
    // callback the seconds left (truncated) after each tick and complete at the end. One countdown
    // at a time: the state is shared.
    static void IntervalTimer(Engine::Behaviour* obj, float duration, float timePerRound,
                              std::function<void(int)> callback, std::function<void()> complete);
    // The place colours of the table's configuration; white for no title or place, or without one.
    static Engine::Color GetColorFromRank(Smartfox::Game::Dornvale::DornvalePlayerRewardTitle title);
    // 0 is the first place.
    static Engine::Color GetColorFromRank(int rank);

    using BetDataList = std::vector<std::shared_ptr<::Com::Ombrix::View::Intro::DornvaleBetData>>;
    // One lobby bet per bet of the list, in its order, each with its variant's record from the
    // game catalogue; none for no list.
    static std::optional<BetDataList> GetBetDataFromGameData(
        const std::vector<std::shared_ptr<WebService::Game::DornvaleGameBet>>* gameData);

    // The running countdown stops at its next tick, without complete.
    static void BreakIntervalTimer() { _breakInterval = true; }

private:
    static Base::Enumerator IntervalRoutine(float timePerRound, std::function<void(int)> callback,
                                            std::function<void()> complete);

    static inline float _intervalTimeRemain = 0;
    static inline bool _breakInterval = false;
};

} // namespace Com::Ombrix::Dornvale::View::InGame
