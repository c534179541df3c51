/*
 * Implements the admin-message calls over an injected WSManager.
 */
#pragma once

#include "webservice/message/IMessageService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Message {

class AdminMessageService final : public IMessageService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void LoadMessage(WSManager::Action callback) override;
    void Accept(int messageId, WSManager::Action callback) override;

private:
    // Set through injection, which must happen before either call because neither checks it for
    // null.
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Message
