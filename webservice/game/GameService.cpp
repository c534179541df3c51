/*
 * Pairs each catalogue request with a fixed REST path and the record type its reply is parsed
 * into. All of them go through one private helper, which moves the callback on to the injected
 * WSManager. That pointer is null until injection, so no request may be made before it.
 */
#include "webservice/game/GameService.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Game {

void GameService::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&GameService::_wsManager); }

void GameService::LoadStats(WSManager::Action callback) {
    Get("game/stats", ContentType::Of<GameStats>(), std::move(callback));
}

void GameService::LoadVariant(WSManager::Action callback) {
    Get("game/setting/variant", ContentType::Of<GameVariantList>(), std::move(callback));
}

// The content type comes from the caller because the bet record differs: LoadBets<GameBet> arrives
// here with GameBetList<GameBet>.
void GameService::LoadBets(const ContentType& contentType, WSManager::Action callback) {
    Get("game/setting/bet", contentType, std::move(callback));
}

void GameService::LoadBetRange(WSManager::Action callback) {
    Get("game/setting/bet/range", ContentType::Of<BetRangeList>(), std::move(callback));
}

void GameService::LoadReport(WSManager::Action callback) {
    Get("game/report", ContentType::Of<GameReport>(), std::move(callback));
}

void GameService::Get(const std::string& path, const ContentType& contentType, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), contentType, path);
}

} // namespace Com::Ombrix::WebService::Game
