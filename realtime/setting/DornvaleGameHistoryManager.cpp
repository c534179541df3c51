#include "realtime/setting/DornvaleGameHistoryManager.h"

#include "realtime/game/dornvale/DornvaleMessages.h"

namespace Com::Ombrix::Dornvale {

Smartfox::Setting::GameHistory DornvaleGameHistoryManager::Parse(const Platform::Realtime::ParamObject& param) {
    const Smartfox::Game::Dornvale::DornvaleGameEndMessage message(param);
    const int streak = message.ArenaData ? message.Streak : -1;
    const int reward = message.GameData ? message.CreditsChange : -1;
    // A change of exactly -1 reads the same as no game data; the inbox shows both alike.
    const int rank = message.GameData ? message.NewRank - message.OldRank : -1;
    return Smartfox::Setting::GameHistory(streak, reward, rank, reward > 0);
}

} // namespace Com::Ombrix::Dornvale
