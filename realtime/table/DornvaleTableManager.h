#pragma once

#include "realtime/table/TableManager.h"
#include "webservice/game/DornvaleGameManager.h"

#include <memory>
#include <optional>
#include <string>

namespace Com::Ombrix::Dornvale {

enum class DORNVALE_GAME_VARIANT { BASIC = 0, REVOLUTION = 1, EQUALZING = 2 };

enum class DORNVALE_GAME_NUM { FOUR = 4, FIVE = 5, SIX = 6, SEVEN = 7 };

struct GAME_VARIANT {
    GAME_VARIANT(DORNVALE_GAME_VARIANT variant, DORNVALE_GAME_NUM numPlayer) : GameVariant(variant), NumberPlayer(numPlayer) {}
    DORNVALE_GAME_VARIANT GameVariant;
    DORNVALE_GAME_NUM NumberPlayer;
};

// The product's table module: a joined table takes its cost, rounds and variant from the bet the
// game catalogue holds under the table's bet id.
class DornvaleTableManager final : public Smartfox::Table::TableManager {
public:
    DORNVALE_GAME_VARIANT GameVariant() const { return _gameVariant; }
    void SetGameVariant(DORNVALE_GAME_VARIANT gameVariant);

    // Of the joined table; nothing before a join and after a join at a bet the catalogue lacks.
    std::optional<GAME_VARIANT> DornvaleVariant;
    // The bet's cost.
    int Bet = 0;
    // The bet's maximum round count.
    int Round = 0;
    std::shared_ptr<WebService::Game::DornvaleGameBet> BetItem;

    bool IsBasicVariant() const { return DornvaleVariant && DornvaleVariant->GameVariant == DORNVALE_GAME_VARIANT::BASIC; }

    // While at no table; the password is sent only when given.
    void Create(DORNVALE_GAME_VARIANT variant, int bet, const std::string& password);
    // While at no table; the bet itself is not sent.
    void PlayNow(int betId, int bet);

    using TableManager::JoinOfflineMode;
    // A table of that variant against the offline server; nothing in the product calls it.
    void JoinOfflineMode(DORNVALE_GAME_VARIANT variant);

protected:
    void OnHandleJoinTable(const Platform::Realtime::ParamObject& param) override;

private:
    void ClearBet();

    DORNVALE_GAME_VARIANT _gameVariant = DORNVALE_GAME_VARIANT::BASIC;
};

} // namespace Com::Ombrix::Dornvale
