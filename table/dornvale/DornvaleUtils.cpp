#include "table/dornvale/DornvaleUtils.h"

#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"

#include "platform/base/Enumerator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Coroutine.h"

#include <fmt/format.h>

#include <utility>

namespace Com::Ombrix::Dornvale::View::InGame {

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

int DornvaleUtils::GetCardSymbolId(const std::string& cardName) {
    if (cardName.size() != 2) return 0;
    switch (cardName[1]) {
    case 'H': return 1;
    case 'D': return 2;
    case 'S': return 3;
    default: return 0;
    }
}

std::string DornvaleUtils::GetCardNameAndSymbolTag(const std::string& cardName) {
    return fmt::format("{0} <sprite={1}>", GetCardName(cardName), GetCardSymbolId(cardName));
}

void DornvaleUtils::IntervalTimer(Engine::Behaviour* obj, float duration, float timePerRound,
                                  std::function<void(int)> callback, std::function<void()> complete) {
    _breakInterval = false;
    _intervalTimeRemain = duration;
    if (obj) obj->StartCoroutine(IntervalRoutine(timePerRound, std::move(callback), std::move(complete)));
}

Base::Enumerator DornvaleUtils::IntervalRoutine(float timePerRound, std::function<void(int)> callback,
                                                std::function<void()> complete) {
    while (_intervalTimeRemain > 0) {
        co_yield Engine::WaitForSecondsRealtime{timePerRound};
        if (_breakInterval) co_return;
        _intervalTimeRemain -= timePerRound;
        if (callback) callback(static_cast<int>(_intervalTimeRemain));
    }
    if (complete) complete();
}

} // namespace Com::Ombrix::Dornvale::View::InGame
