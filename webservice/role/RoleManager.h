#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/role/IRoleService.h"
#include "webservice/role/RoleInfo.h"

#include "core/di/Inject.h"

#include <memory>
#include <optional>

namespace Com::Ombrix::WebService::Role {

// The player's roles, loaded after every sign-in and forgotten on every disconnect.
class RoleManager final : public IWSModule, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override { LoadRole(); }
    void Dispose() override { _roleInfo.reset(); }

    // Null before the first roles of a session have loaded: the player then holds no role.
    const Role::RoleInfo* RoleInfo() const { return _roleInfo ? &*_roleInfo : nullptr; }

    // Another code than 200 keeps the roles held before.
    void LoadRole();

private:
    void OnLoadRole(const Response& response);

    std::shared_ptr<IRoleService> _service;
    std::optional<Role::RoleInfo> _roleInfo;
};

} // namespace Com::Ombrix::WebService::Role
