/*
 * Implements the catalogue calls on top of a WSManager that is injected after construction and
 * must be there before the first call.
 */
#pragma once

#include "core/di/Inject.h"
#include "webservice/game/IGameService.h"

#include <memory>
#include <string>

namespace Com::Ombrix::WebService::Game {

// Every call is a GET with the common fields only.
class GameService final : public IGameService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void LoadStats(WSManager::Action callback) override;
    void LoadVariant(WSManager::Action callback) override;
    void LoadBetRange(WSManager::Action callback) override;
    void LoadReport(WSManager::Action callback) override;

protected:
    // Declaring this name hides the base's LoadBets<T> template, so bets are requested through an
    // IGameService reference or pointer.
    void LoadBets(const ContentType& contentType, WSManager::Action callback) override;

private:
    void Get(const std::string& path, const ContentType& contentType, WSManager::Action callback);

    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Game
