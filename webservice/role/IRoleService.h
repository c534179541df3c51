#pragma once

#include "webservice/core/WSManager.h"

namespace Com::Ombrix::WebService::Role {

// The roles call of the REST service.
class IRoleService {
public:
    virtual ~IRoleService() = default;

    // The own roles: a RoleInfo.
    virtual void LoadRole(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Role
