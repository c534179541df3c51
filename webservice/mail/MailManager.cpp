/*
 * Passes a report to the mail service and publishes the answer's code through an event.
 */
#include "webservice/mail/MailManager.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Mail {

void MailManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&MailManager::_service); }

void MailManager::Send(const std::string& subject, const std::string& message, const std::string& email,
                       Auth::LoginType loginType, int store) {
    _service->SubmitReport(subject, message, email, loginType, store, [this](const Response& r) { OnSendReport(r); });
}

void MailManager::OnSendReport(const Response& response) {
    // Stored before the event is raised, because listeners get no code as an argument and read
    // LastCode() instead.
    _lastCode = response.Code;
    ReportSentHandler.Raise(this);
}

} // namespace Com::Ombrix::WebService::Mail
