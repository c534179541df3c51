/*
 * Filters the catalogue kept by GameManagerT down to what the lobby may show. IsVisible is the one
 * place that decides about a bet, and the variant queries build on it through HasVisibleBet.
 * Results are computed anew on each call, so a pushed lock change counts from the next query on.
 */
#include "webservice/game/DornvaleGameManager.h"

#include "webservice/core/JsonRecord.h"

#include <algorithm>

namespace Com::Ombrix::Dornvale::WebService::Game {

using Com::Ombrix::WebService::JsonRecord;
using Com::Ombrix::WebService::Game::GameBetLockStatus;

void DornvaleGameBet::Parse(const nlohmann::json& data) {
    GameBet::Parse(data);
    MaxRound = JsonRecord::Int(data, "maxRound");
}

bool DornvaleGameManager::IsVisible(const DornvaleGameBet& bet, bool timeEventAsVisible) {
    switch (bet.LockType) {
        case GameBetLockStatus::TimeVisible: return bet.Playable;
        case GameBetLockStatus::TimeEvent: return timeEventAsVisible || bet.Playable;
        // Other lock types are visible whatever Playable says.
        default: return true;
    }
}

std::vector<DornvaleGameManager::BetPtr> DornvaleGameManager::VisibleBets(int variantId, bool timeEventAsVisible) const {
    std::vector<BetPtr> visible;
    // An unknown variant gives an empty list. The pointers are shared with the catalogue, so later
    // updates of a bet show through them.
    for (const auto& bet : GetGameBet(variantId))
        if (IsVisible(*bet, timeEventAsVisible)) visible.push_back(bet);
    return visible;
}

bool DornvaleGameManager::HasVisibleBet(int variantId, bool timeEventAsVisible) const {
    // Kept in a local because GetGameBet returns a copy: begin and end have to come from the same
    // vector.
    const auto bets = GetGameBet(variantId);
    return std::any_of(bets.begin(), bets.end(), [timeEventAsVisible](const auto& bet) {
        return IsVisible(*bet, timeEventAsVisible);
    });
}

std::vector<GameVariant> DornvaleGameManager::GetAvailableVariants(bool timeEventAsVisible) const {
    std::vector<GameVariant> available;
    for (const auto& variant : _variants)
        if (HasVisibleBet(variant.Id, timeEventAsVisible)) available.push_back(variant);
    return available;
}

std::optional<GameVariant> DornvaleGameManager::GetAvailableVariant(int id, bool timeEventAsVisible) const {
    // With variants 1, 2 and 3 where only 3 has a visible bet, asking for 1 fails here and the
    // search below returns 3. With no visible bet anywhere the result is empty.
    if (const auto variant = GetVariant(id); variant && HasVisibleBet(id, timeEventAsVisible)) return variant;
    const auto available = GetAvailableVariants(timeEventAsVisible);
    const auto other = std::find_if(available.begin(), available.end(), [id](const auto& v) { return v.Id != id; });
    return other == available.end() ? std::nullopt : std::optional<GameVariant>(*other);
}

// Ignores visibility, so the variant returned may have no bet to show. Empty only when no variants
// are loaded.
std::optional<GameVariant> DornvaleGameManager::GetVariantExist(int id) const {
    if (auto variant = GetVariant(id)) return variant;
    return _variants.empty() ? std::nullopt : std::optional<GameVariant>(_variants.front());
}

} // namespace Com::Ombrix::Dornvale::WebService::Game
