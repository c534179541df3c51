/*
 * Declares the implementation of the session call that goes through WSManager, a pointer that
 * injection must fill before the first Ping.
 */
#pragma once

#include "webservice/session/ISessionService.h"

#include "webservice/core/WSManager.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Session {

class SessionService final : public ISessionService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;
    void Ping() override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Session
