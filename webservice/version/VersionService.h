/*
 * Declares the version call over an injected WSManager; the pointer is used unchecked, so Load may
 * be called only once injection is done.
 */
#pragma once

#include "webservice/version/IVersionService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Version {

class VersionService final : public IVersionService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Load(int store, WSManager::Action callback) override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Version
