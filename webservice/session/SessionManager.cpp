/*
 * Pings the server on a repeating timer between Initialize and Dispose, provided that a sign-in
 * token is present at the tick.
 */
#include "webservice/session/SessionManager.h"

#include "webservice/auth/AuthManager.h"
#include "webservice/core/WSManager.h"

#include "core/di/Container.h"
#include "core/global/GlobalManager.h"

namespace Com::Ombrix::WebService::Session {

SessionManager::SessionManager() : _keepSessionTimer(KeepSessionMilliseconds, 0, [this] { OnTickKeepSessionTimer(); }) {}

void SessionManager::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&SessionManager::_service);
}

void SessionManager::Initialize() { _keepSessionTimer.StartTimer(); }

void SessionManager::Dispose() { _keepSessionTimer.ResetTimer(); }

void SessionManager::OnTickKeepSessionTimer() {
    const auto& wsManager = Core::GlobalManager::wsManager();
    const auto auth = wsManager ? wsManager->GetModule<Auth::AuthManager>() : nullptr;
    // The token is looked up anew on each tick, so pings pause while it is empty and resume later
    // without restarting the timer.
    if (auth && !auth->Token().empty()) _service->Ping();
}

} // namespace Com::Ombrix::WebService::Session
