#pragma once

#include "webservice/game/GameManagerT.h"

#include <optional>
#include <vector>

namespace Com::Ombrix::Dornvale::WebService::Game {

using Com::Ombrix::WebService::Game::GameVariant;

class DornvaleGameBet final : public Com::Ombrix::WebService::Game::GameBet {
public:
    void Parse(const nlohmann::json& data) override;
    // Rounds of a game at this bet.
    int MaxRound = 0;
};

// The product's catalogue, with the lobby's visibility rules: a bet locked until a time is shown
// only while playable, one locked for an event also when the caller counts events as visible.
class DornvaleGameManager final : public Com::Ombrix::WebService::Game::GameManagerT<DornvaleGameBet> {
public:
    std::vector<BetPtr> VisibleBets(int variantId, bool timeEventAsVisible) const;
    // In catalogue order, each with at least one visible bet.
    std::vector<GameVariant> GetAvailableVariants(bool timeEventAsVisible) const;
    // That variant when it has a visible bet, else the first other one that has.
    std::optional<GameVariant> GetAvailableVariant(int id, bool timeEventAsVisible) const;
    // That variant, else the first of the catalogue.
    std::optional<GameVariant> GetVariantExist(int id) const;

private:
    static bool IsVisible(const DornvaleGameBet& bet, bool timeEventAsVisible);
    bool HasVisibleBet(int variantId, bool timeEventAsVisible) const;
};

} // namespace Com::Ombrix::Dornvale::WebService::Game
