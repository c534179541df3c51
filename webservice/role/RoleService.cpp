/*
 * Requests the path "role" through WSManager and has the reply parsed into a RoleInfo before the
 * caller's callback receives it.
 */
#include "webservice/role/RoleService.h"

#include "webservice/role/RoleInfo.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Role {

void RoleService::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&RoleService::_wsManager); }

void RoleService::LoadRole(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<RoleInfo>(), "role");
}

} // namespace Com::Ombrix::WebService::Role
