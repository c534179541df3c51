/*
 * Posts a problem report as form fields and hands the text reply to the callback.
 */
#include "webservice/mail/MailService.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Mail {

void MailService::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&MailService::_wsManager); }

void MailService::SubmitReport(const std::string& subject, const std::string& message, const std::string& email,
                               Auth::LoginType loginType, int store, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("subject", subject);
    fields.AddField("message", message);
    fields.AddField("email", email);
    fields.AddField("store", store);
    // Sent as the enumerator's number, so renumbering LoginType would change what the server
    // receives.
    fields.AddField("loginType", static_cast<int>(loginType));
    // The fields are moved into the request, so they must be complete by this point.
    _wsManager->Load(std::move(callback), ContentType::Text(), "mail/send/admin", std::move(fields), "POST");
}

} // namespace Com::Ombrix::WebService::Mail
