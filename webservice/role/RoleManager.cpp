/*
 * Requests the player's roles and stores a copy of them when the reply succeeds.
 */
#include "webservice/role/RoleManager.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Role {

void RoleManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&RoleManager::_service); }

void RoleManager::LoadRole() {
    _service->LoadRole([this](const Response& r) { OnLoadRole(r); });
}

void RoleManager::OnLoadRole(const Response& response) {
    const auto* roles = response.DataAs<Role::RoleInfo>();
    // Success needs both the code and parsed data; otherwise _roleInfo is left alone.
    if (response.Code != ResponseCode::Ok || !roles) return;
    _roleInfo = *roles;
}

} // namespace Com::Ombrix::WebService::Role
