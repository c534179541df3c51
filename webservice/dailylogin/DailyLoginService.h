/*
 * Declares the implementation of the daily-login calls that sends them through an injected
 * WSManager. That pointer is its only field, and it has to be injected before a call is made.
 */
#pragma once

#include "webservice/dailylogin/IDailyLoginService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::DailyLogin {

class DailyLoginService final : public IDailyLoginService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Load(WSManager::Action callback) override;
    void Receive(WSManager::Action callback) override;
    void Rescue(const std::string& challenge, const std::string& hash, WSManager::Action callback) override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::DailyLogin
