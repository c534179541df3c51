#pragma once

#include "platform/engine/Math.h"
#include "realtime/game/dornvale/DornvaleGameTypes.h"

#include <functional>
#include <string>

namespace Base {
class Enumerator;
}
namespace Engine {
class Behaviour;
}

namespace Com::Ombrix::Dornvale::View::InGame {

// Turns card names into the texts the table's notices show.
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

    // The running countdown stops at its next tick, without complete.
    static void BreakIntervalTimer() { _breakInterval = true; }

private:
    static Base::Enumerator IntervalRoutine(float timePerRound, std::function<void(int)> callback,
                                            std::function<void()> complete);

    static inline float _intervalTimeRemain = 0;
    static inline bool _breakInterval = false;
};

} // namespace Com::Ombrix::Dornvale::View::InGame
