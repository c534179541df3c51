#pragma once

#include "webservice/core/WSManager.h"

namespace Com::Ombrix::WebService::Account {

// The account calls of the REST service.
class IAccountService {
public:
    virtual ~IAccountService() = default;

    // The own profile: a Profile.
    virtual void LoadProfile(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Account
