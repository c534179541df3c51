/*
 * Turns two-character card names into display text, runs a countdown, picks place colours and
 * builds the lobby's bet list. The card helpers read the rank from the first character and the
 * suit from the second, and GetCardNameAndSymbolTag joins both results. The countdown keeps its
 * remaining time and stop flag in static members, so IntervalTimer, its coroutine and
 * BreakIntervalTimer all act on the same state.
 */
#include "table/dornvale/DornvaleUtils.h"

#include "table/TableModules.h"
#include "table/look/DornvaleGameUIConfig.h"

#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"

#include "platform/base/Enumerator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Coroutine.h"

#include <fmt/format.h>

#include <utility>

namespace Com::Ombrix::Dornvale::View::InGame {

// A ten carries just '1' as its rank, so "1H" gives "10" in every locale. "QH" gives "D" under the
// French locale and "Q" elsewhere.
std::string DornvaleUtils::GetCardName(const std::string& cardName) {
    if (cardName.size() != 2) return "";
    const char rank = cardName[0];
    if (rank == '1') return "10";
    const auto& language = Core::GlobalManager::languageManager();
    if (language && language->CurrentLocale() == FRANCE_LOCALE) return GetFranceCardName(rank);
    return std::string(1, rank);
}

std::string DornvaleUtils::GetFranceCardName(char rank) {
    switch (rank) {
    case 'J': return "V";
    case 'Q': return "D";
    case 'K': return "R";
    default: return std::string(1, rank);
    }
}

// 0 stands for clubs and is also the result for a malformed name or an unknown suit.
int DornvaleUtils::GetCardSymbolId(const std::string& cardName) {
    if (cardName.size() != 2) return 0;
    switch (cardName[1]) {
    case 'H': return 1;
    case 'D': return 2;
    case 'S': return 3;
    default: return 0;
    }
}

// "1H" becomes "10 <sprite=1>".
std::string DornvaleUtils::GetCardNameAndSymbolTag(const std::string& cardName) {
    return fmt::format("{0} <sprite={1}>", GetCardName(cardName), GetCardSymbolId(cardName));
}

// The shared fields are set before the coroutine starts, which also clears a stop left by an
// earlier BreakIntervalTimer. Without obj nothing runs and complete is not called.
void DornvaleUtils::IntervalTimer(Engine::Behaviour* obj, float duration, float timePerRound,
                                  std::function<void(int)> callback, std::function<void()> complete) {
    _breakInterval = false;
    _intervalTimeRemain = duration;
    if (obj) obj->StartCoroutine(IntervalRoutine(timePerRound, std::move(callback), std::move(complete)));
}

Base::Enumerator DornvaleUtils::IntervalRoutine(float timePerRound, std::function<void(int)> callback,
                                                std::function<void()> complete) {
    // With 2.5 seconds and ticks of 1, the remainder goes 1.5, 0.5, -0.5: callback gets 1, 0, 0,
    // and complete follows the third tick. A duration of zero or less goes straight to complete.
    while (_intervalTimeRemain > 0) {
        co_yield Engine::WaitForSecondsRealtime{timePerRound};
        // Tested after the wait and before the subtraction, so a stopped countdown makes no
        // further callback.
        if (_breakInterval) co_return;
        _intervalTimeRemain -= timePerRound;
        if (callback) callback(static_cast<int>(_intervalTimeRemain));
    }
    if (complete) complete();
}

Engine::Color DornvaleUtils::GetColorFromRank(Smartfox::Game::Dornvale::DornvalePlayerRewardTitle title) {
    using Smartfox::Game::Dornvale::DornvalePlayerRewardTitle;
    switch (title) {
        case DornvalePlayerRewardTitle::DORNVALE: return GetColorFromRank(0);
        case DornvalePlayerRewardTitle::VICE_DORNVALE: return GetColorFromRank(1);
        // Both middle titles share the third place colour, which leaves rank 3 to the last title.
        case DornvalePlayerRewardTitle::SECRETARY:
        case DornvalePlayerRewardTitle::VICE_ASSHOLE: return GetColorFromRank(2);
        case DornvalePlayerRewardTitle::ASSHOLE: return GetColorFromRank(3);
        default: return Engine::Color::White();
    }
}

Engine::Color DornvaleUtils::GetColorFromRank(int rank) {
    const auto* config = DornvaleGameUIConfig::Instance();
    if (!config) return Engine::Color::White();
    switch (rank) {
        case 0: return config->FIRST_PLACE_COLOR;
        case 1: return config->SECOND_PLACE_COLOR;
        case 2: return config->THIRD_PLACE_COLOR;
        case 3: return config->FOURTH_PLACE_COLOR;
        default: return Engine::Color::White();
    }
}

std::optional<DornvaleUtils::BetDataList> DornvaleUtils::GetBetDataFromGameData(
    const std::vector<std::shared_ptr<WebService::Game::DornvaleGameBet>>* gameData) {
    if (!gameData) return std::nullopt;
    const auto catalogue = ::Com::Ombrix::View::InGame::WSModule<WebService::Game::DornvaleGameManager>();
    BetDataList datas;
    for (std::size_t i = 0; i < gameData->size(); ++i) {
        const auto& bet = (*gameData)[i];
        // A null bet or a missing catalogue only leaves the variant empty. The entry is still
        // added, so entry i belongs to bet i.
        auto variant = catalogue && bet ? catalogue->GetVariant(bet->VariantId) : std::nullopt;
        datas.push_back(
            std::make_shared<::Com::Ombrix::View::Intro::DornvaleBetData>(static_cast<int>(i), std::move(variant), bet));
    }
    return datas;
}

} // namespace Com::Ombrix::Dornvale::View::InGame
