/*
 * Implements the report call over an injected WSManager.
 */
#pragma once

#include "webservice/mail/IMailService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Mail {

class MailService final : public IMailService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void SubmitReport(const std::string& subject, const std::string& message, const std::string& email,
                      Auth::LoginType loginType, int store, WSManager::Action callback) override;

private:
    // Must be injected before SubmitReport runs, which uses it without a null check.
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Mail
