/*
 * Declares the role service, which holds only the injected WSManager; injection has to happen
 * before LoadRole, which uses it unchecked.
 */
#pragma once

#include "webservice/role/IRoleService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Role {

class RoleService final : public IRoleService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void LoadRole(WSManager::Action callback) override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Role
