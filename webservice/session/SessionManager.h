#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/session/ISessionService.h"

#include "core/di/Inject.h"
#include "core/timer/TimerManagerX.h"

#include <memory>

namespace Com::Ombrix::WebService::Session {

// Keeps the service's session alive: every five minutes from each sign-in to the next disconnect,
// a ping while a session token is held.
class SessionManager final : public IWSModule, public Core::IInjectable {
public:
    static constexpr int KeepSessionMilliseconds = 300000;

    SessionManager();

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override;
    void Dispose() override;

private:
    void OnTickKeepSessionTimer();

    std::shared_ptr<ISessionService> _service;
    Helper::TimerManagerX::TimerX _keepSessionTimer;
};

} // namespace Com::Ombrix::WebService::Session
