/*
 * Sends the keep-alive request for the path "session" with no callback, so Ping's caller learns
 * nothing of the outcome.
 */
#include "webservice/session/SessionService.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Session {

void SessionService::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&SessionService::_wsManager);
}

void SessionService::Ping() { _wsManager->Load(nullptr, ContentType::Text(), "session"); }

} // namespace Com::Ombrix::WebService::Session
