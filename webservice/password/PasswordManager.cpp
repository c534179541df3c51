/*
 * Passes a recovery request to the service and turns its answer into an event with a yes or no.
 */
#include "webservice/password/PasswordManager.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Password {

void PasswordManager::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&PasswordManager::_service);
}

void PasswordManager::Recover(const std::string& email) {
    _service->Recover(email, [this](const Response& r) { OnRecoverAccount(r); });
}

void PasswordManager::OnRecoverAccount(const Response& response) {
    // Any code but Ok gives false, whatever the reason for the refusal.
    AccountRecoveredHandler.Raise(this, RecoverAccountArgs{response.Code == ResponseCode::Ok});
}

} // namespace Com::Ombrix::WebService::Password
