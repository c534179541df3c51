/*
 * Sends the password-recovery request as a PUT with the e-mail address in a form field, not in the
 * path, and expects text back.
 */
#include "webservice/password/PasswordService.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Password {

void PasswordService::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&PasswordService::_wsManager);
}

void PasswordService::Recover(const std::string& email, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("email", email);
    _wsManager->Load(std::move(callback), ContentType::Text(), "password/generate", std::move(fields), "PUT");
}

} // namespace Com::Ombrix::WebService::Password
