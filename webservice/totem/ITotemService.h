#pragma once

#include "webservice/core/WSManager.h"

#include <string>

namespace Com::Ombrix::WebService::Totem {

// The free-reward calls; each hands the parsed reply to its callback.
class ITotemService {
public:
    virtual ~ITotemService() = default;

    // A Totem.
    virtual void LoadReward(WSManager::Action callback) = 0;
    // A Totem; the claim carries its proof.
    virtual void Receive(const std::string& challenge, const std::string& hash, WSManager::Action callback) = 0;
    // A TotemStatistics.
    virtual void RetrieveStatistics(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Totem
