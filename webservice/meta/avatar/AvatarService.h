#pragma once

#include "webservice/meta/avatar/IAvatarService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Avatar {

class AvatarService final : public IAvatarService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void GetCategories(int gender, WSManager::Action callback) override;
    void GetGender(WSManager::Action callback) override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Avatar
