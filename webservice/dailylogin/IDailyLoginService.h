#pragma once

#include "webservice/core/WSManager.h"

#include <string>

namespace Com::Ombrix::WebService::DailyLogin {

// The daily-login calls; each hands the parsed reply to its callback.
class IDailyLoginService {
public:
    virtual ~IDailyLoginService() = default;

    // A DailyLoginInfo.
    virtual void Load(WSManager::Action callback) = 0;
    // The DailyLoginInfo after the claim.
    virtual void Receive(WSManager::Action callback) = 0;
    // Text; one watched ad, with the claim's proof.
    virtual void Rescue(const std::string& challenge, const std::string& hash, WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::DailyLogin
