/*
 * Adds the bet's details to the general table module. The create and play-now requests go out only
 * while the player is at no table. When the join arrives, the base class calls OnHandleJoinTable,
 * which looks the bet id up in the catalogue and copies cost, rounds, variant and type from it, or
 * clears them when the bet is unknown.
 */
#include "realtime/table/DornvaleTableManager.h"

#include "core/global/GlobalManager.h"
#include "core/systemutility/Console.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/game/common/BaseGameManager.h"
#include "webservice/core/WSManager.h"

namespace Com::Ombrix::Dornvale {

using Platform::Realtime::ParamObject;
using Smartfox::Table::TableCommand;
using Smartfox::Table::TableStatus;

namespace {

// Also the player count that a successful join puts into DornvaleVariant; the two must agree.
constexpr int SeatCount = static_cast<int>(DORNVALE_GAME_NUM::FOUR);

// Null when the web service manager or the catalogue is absent, so callers need only one check for
// a bet they cannot use.
std::shared_ptr<WebService::Game::DornvaleGameBet> FindBet(int betId) {
    const auto& wsManager = Core::GlobalManager::wsManager();
    const auto catalogue = wsManager ? wsManager->GetModule<WebService::Game::DornvaleGameManager>() : nullptr;
    return catalogue ? catalogue->GetBet(betId) : nullptr;
}

} // namespace

// Writes the typed variant and the base class's integer together. Setting Variant alone would
// leave GameVariant() with the old value.
void DornvaleTableManager::SetGameVariant(DORNVALE_GAME_VARIANT gameVariant) {
    _gameVariant = gameVariant;
    Variant = static_cast<int>(gameVariant);
}

// CreditForJoin holds the requested amount until the join arrives, which overwrites it with the
// catalogue's cost, or with 0 for an unknown bet.
void DornvaleTableManager::Create(DORNVALE_GAME_VARIANT variant, int bet, const std::string& password) {
    if (Status() != TableStatus::OutGame) return;
    CreditForJoin = bet;
    auto param = ParamObject::NewInstance();
    param->PutByte("v", static_cast<std::uint8_t>(variant));
    param->PutInt("b", bet);
    if (!password.empty()) param->PutUtfString("p", password);
    SendRequest(PREFIX, static_cast<int>(TableCommand::Create), std::move(param));
}

void DornvaleTableManager::PlayNow(int betId, int) {
    if (Status() != TableStatus::OutGame) return;
    auto param = ParamObject::NewInstance();
    param->PutInt("bi", betId);
    SendRequest(PREFIX, static_cast<int>(TableCommand::PlayNow), std::move(param));
}

// The variant is set first because the inherited call raises TableJoinHandler, whose listeners may
// read it.
void DornvaleTableManager::JoinOfflineMode(DORNVALE_GAME_VARIANT variant) {
    SetGameVariant(variant);
    JoinOfflineMode();
}

void DornvaleTableManager::OnHandleJoinTable(const ParamObject& param) {
    const Smartfox::Table::DornvaleJoinMessage message(param);
    // Every join starts from empty seats; the server then announces who sits where.
    const auto& sfManager = Core::GlobalManager::sfManager();
    if (const auto game = sfManager ? sfManager->GetModule<Smartfox::Game::Common::BaseGameManager>() : nullptr)
        game->InitPlayer(SeatCount);
    // Stored before the lookup and kept by ClearBet, so PlayNowIngame can still name this bet when
    // the catalogue lacks it.
    BetId = message.BetId;
    BetItem = FindBet(BetId);
    if (!BetItem) {
        // The previous table's values would show a wrong cost and round count.
        SystemUtility::Console::LogError(" check check", false);
        // Only the bet's values are given up: the base class goes on with the join, sets the
        // status and tells the listeners.
        return ClearBet();
    }
    // One cost feeds both fields: a bet of 500 gives Bet 500 and CreditForJoin 500.
    Bet = CreditForJoin = BetItem->Cost;
    Round = BetItem->MaxRound;
    SetGameVariant(static_cast<DORNVALE_GAME_VARIANT>(BetItem->VariantId));
    Type = BetItem->Type;
    DornvaleVariant.emplace(GameVariant(), DORNVALE_GAME_NUM::FOUR);
}

void DornvaleTableManager::ClearBet() {
    Bet = CreditForJoin = 0;
    Round = 0;
    SetGameVariant(DORNVALE_GAME_VARIANT::BASIC);
    Type = 0;
    DornvaleVariant.reset();
}

} // namespace Com::Ombrix::Dornvale
