#pragma once

#include "webservice/core/WSManager.h"

namespace Com::Ombrix::WebService::Credit {

// The balance calls; each hands the parsed reply to its callback.
class ICreditService {
public:
    virtual ~ICreditService() = default;

    // An AccountCredit.
    virtual void GetCredit(WSManager::Action callback) = 0;
    // An AccountRuby.
    virtual void GetRuby(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Credit
