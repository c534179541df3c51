#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/mail/IMailService.h"

#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <memory>
#include <string>

namespace Com::Ombrix::WebService::Mail {

// Sends the problem reports the player types to the service's administrators.
class MailManager final : public IWSModule, public Core::IInjectable {
public:
    // Raised with the manager as sender for every answer, whatever its code; a report lost in
    // transport raises nothing.
    Base::Event<> ReportSentHandler;
    // The code of the last answer, read by ReportSentHandler's listeners: only Ok means delivered.
    ResponseCode LastCode() const { return _lastCode; }

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override {}
    void Dispose() override {}

    void Send(const std::string& subject, const std::string& message, const std::string& email,
              Auth::LoginType loginType, int store);

private:
    void OnSendReport(const Response& response);

    std::shared_ptr<IMailService> _service;
    ResponseCode _lastCode = ResponseCode::Ok;
};

} // namespace Com::Ombrix::WebService::Mail
