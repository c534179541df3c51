/*
 * Lets a test decide which cards may be played by filling a set of names, with no card rules
 * behind it.
 */
#pragma once

#include "realtime/game/common/BaseGameManager.h"
#include "realtime/game/dornvale/DornvalePlayerInfo.h"

#include <set>
#include <string>
#include <vector>

namespace Testing {

// A card game whose playable cards a test names, with Dornvale seats.
class TableGame final : public Com::Ombrix::Smartfox::Game::Common::BaseGameManager {
public:
    std::set<std::string> playable;

    // An empty set refuses every card.
    bool CanPlayCard(const std::string& card) override { return playable.count(card) > 0; }
    bool CanPlayCard(const std::vector<std::string>& cards) override {
        for (const auto& card : cards)
            if (!playable.count(card)) return false;
        // No cards is not a play. With 3H and 7D playable, {3H, 7D} passes, while {3H, QS} and {}
        // do not.
        return !cards.empty();
    }

protected:
    void OnReconnect(const Platform::Realtime::ParamObject&) override {}
    PlayerPtr CreatePlayer() const override {
        return std::make_shared<Com::Ombrix::Smartfox::Game::Dornvale::DornvalePlayerInfo>();
    }
};

} // namespace Testing
