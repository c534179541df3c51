/*
 * Declares the totem calls as a thin layer over an injected WSManager, which the calls use without
 * a check, so injection must come before the first of them.
 */
#pragma once

#include "webservice/totem/ITotemService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Totem {

class TotemService final : public ITotemService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void LoadReward(WSManager::Action callback) override;
    void Receive(const std::string& challenge, const std::string& hash, WSManager::Action callback) override;
    void RetrieveStatistics(WSManager::Action callback) override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Totem
