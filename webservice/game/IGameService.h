#pragma once

#include "webservice/core/ContentType.h"
#include "webservice/core/WSManager.h"
#include "webservice/game/GameRecords.h"

namespace Com::Ombrix::WebService::Game {

// The catalogue's REST calls; each hands the parsed reply to its callback.
class IGameService {
public:
    virtual ~IGameService() = default;

    virtual void LoadStats(WSManager::Action callback) = 0;
    virtual void LoadVariant(WSManager::Action callback) = 0;
    // The reply is a GameBetList<T>.
    template <class T>
    void LoadBets(WSManager::Action callback) {
        LoadBets(ContentType::Of<GameBetList<T>>(), std::move(callback));
    }
    virtual void LoadBetRange(WSManager::Action callback) = 0;
    virtual void LoadReport(WSManager::Action callback) = 0;

protected:
    virtual void LoadBets(const ContentType& contentType, WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Game
