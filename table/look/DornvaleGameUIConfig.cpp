/*
 * Turns a bet's cost into a sprite by rank: the costs come from the catalogue for the table's
 * variant, are sorted, and the position found is scaled to the number of sprites the scene
 * supplies. Bets of 0 have sprites of their own. Awake registers the one lasting instance and
 * OnDestroy releases it.
 */
#include "table/look/DornvaleGameUIConfig.h"

#include "table/TableModules.h"
#include "table/dornvale/DornvaleUtils.h"

#include "platform/engine/GameObject.h"
#include "realtime/table/DornvaleTableManager.h"
#include "webservice/game/DornvaleGameManager.h"

#include <algorithm>
#include <cmath>

namespace Com::Ombrix::Dornvale {

namespace {

Engine::Gui::SpritePtr At(const std::vector<Engine::Gui::SpritePtr>& sprites, int index) {
    return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[static_cast<std::size_t>(index)] : nullptr;
}

int IndexOf(const std::vector<int>& costs, int cost) {
    const auto found = std::find(costs.begin(), costs.end(), cost);
    return found == costs.end() ? -1 : static_cast<int>(found - costs.begin());
}

} // namespace

void DornvaleGameUIConfig::Awake() {
    if (_instance) {
        Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    Object::DontDestroyOnLoad(GetGameObject());
}

void DornvaleGameUIConfig::OnDestroy() {
    // A rejected copy passes through here too, and must not clear the reference to the instance
    // that stays.
    if (_instance.Get() == this) _instance = nullptr;
}

std::optional<std::vector<int>> DornvaleGameUIConfig::BetCosts() {
    const auto table = ::Com::Ombrix::View::InGame::Module<DornvaleTableManager>();
    const auto catalogue = ::Com::Ombrix::View::InGame::WSModule<WebService::Game::DornvaleGameManager>();
    if (!table || !catalogue) return std::nullopt;
    const auto bets = catalogue->GetGameBet(static_cast<int>(table->GameVariant()));
    const auto datas = View::InGame::DornvaleUtils::GetBetDataFromGameData(&bets);
    std::vector<int> costs;
    for (const auto& data : *datas) costs.push_back(data->Chip());
    return costs;
}

// Ranks only the paid costs. With costs 0, 100, 500, 1000, 5000 and 8 sprites, 100 gives 0, 500
// gives 8 / 4 * 2 = 4, 1000 gives 6 and 5000 gives 7.
int DornvaleGameUIConfig::BetSpriteIndex(int bet, const std::optional<std::vector<int>>& costs, int count) {
    if (count <= 0) return -1;
    if (!costs) return 0;
    std::vector<int> paid;
    std::copy_if(costs->begin(), costs->end(), std::back_inserter(paid), [](int cost) { return cost != 0; });
    std::stable_sort(paid.begin(), paid.end());
    const int i = IndexOf(paid, bet);
    const int n = static_cast<int>(paid.size());
    if (i == 0) return 0;
    // Also catches an empty paid list, where i and n - 1 are both -1, so the division below never
    // meets n = 0.
    if (i == n - 1) return count - 1;
    return std::min(count / n * (i + 1), count - 1);
}

int DornvaleGameUIConfig::BackgroundSpriteIndex(int chip, const std::vector<int>& costs, int count) {
    if (count <= 0) return -1;
    if (count == 1) return 0;
    std::vector<int> sorted = costs;
    std::stable_sort(sorted.begin(), sorted.end());
    const int i = IndexOf(sorted, chip);
    const int n = static_cast<int>(sorted.size());
    // A cost outside the list has no rank: it gets the cheapest paid background.
    const int b = i < 0 || n == 0
        ? 1
        : static_cast<int>(std::floor(static_cast<float>(i) / static_cast<float>(n) * static_cast<float>(count)));
    // Keeps index 0 out of use. With costs 0, 100, 500, 1000 and 8 sprites, 500 gives 2 / 4 * 8 =
    // 4, while 0 gives 0 and is raised to 1. The early returns leave count at 2 or more, so the
    // bounds are in order.
    return std::clamp(b, 1, count - 1);
}

Engine::Gui::SpritePtr DornvaleGameUIConfig::GetBetSprite(int bet) const {
    const auto costs = BetCosts();
    if (costs && bet == 0) return _freeBetSprite;
    return At(_betSprites, BetSpriteIndex(bet, costs, static_cast<int>(_betSprites.size())));
}

Engine::Gui::SpritePtr DornvaleGameUIConfig::GetBackgroundSprite(int chip) const {
    if (chip == 0) return _freeBackgroundSprites;
    return At(_backgroundSprites,
              BackgroundSpriteIndex(chip, BetCosts().value_or(std::vector<int>()), static_cast<int>(_backgroundSprites.size())));
}

Engine::Gui::SpritePtr DornvaleGameUIConfig::GetVariantBorderSprite(int variant) const {
    // A single sprite serves every variant, whatever its number.
    if (_variantSprites.size() == 1) return _variantSprites.front();
    return At(_variantSprites, variant);
}

Engine::Gui::SpritePtr DornvaleGameUIConfig::GetVariantSprite(int id) const {
    if (_buttonSelectVariant.size() == 1) return _buttonSelectVariant.front();
    return At(_buttonSelectVariant, id);
}

} // namespace Com::Ombrix::Dornvale
