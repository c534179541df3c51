#pragma once

#include "webservice/core/WSManager.h"

namespace Com::Ombrix::WebService::Challenge {

// The challenge calls; each hands the parsed reply to its callback.
class IChallengeService {
public:
    virtual ~IChallengeService() = default;

    // A Challenge.
    virtual void Load(WSManager::Action callback) = 0;
    // Text, which nobody reads.
    virtual void Accept(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Challenge
