/*
 * Declares the REST implementation of the application calls. UpdateSound and UpdateMusic share one
 * private helper that takes the field name, and the requests go through the injected WSManager,
 * which has to be set before the first call.
 */
#pragma once

#include "webservice/application/IApplicationService.h"

#include "core/di/Inject.h"

#include <memory>
#include <string>

namespace Com::Ombrix::WebService::Application {

class ApplicationService final : public IApplicationService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void GetSettings(WSManager::Action callback) override;
    void UpdateSound(bool enable) override;
    void UpdateMusic(bool enable) override;
    void BanChat(int accountId) override;
    void GetAppConfig(WSManager::Action callback) override;

private:
    // PUT setting with one switch as 1 or 0.
    void UpdateSetting(const std::string& field, bool enable);

    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Application
