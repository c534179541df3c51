#pragma once

#include "webservice/auth/LoginType.h"
#include "webservice/core/WSManager.h"

#include <string>

namespace Com::Ombrix::WebService::Mail {

// The report-mail call of the REST service.
class IMailService {
public:
    virtual ~IMailService() = default;

    // A text reply.
    virtual void SubmitReport(const std::string& subject, const std::string& message, const std::string& email,
                              Auth::LoginType loginType, int store, WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Mail
