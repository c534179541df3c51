#pragma once

#include "webservice/core/WSManager.h"

#include <string>

namespace Com::Ombrix::WebService::Password {

// The password-recovery call of the REST service.
class IPasswordService {
public:
    virtual ~IPasswordService() = default;

    // Asks for a new password to be sent to the address; a text reply.
    virtual void Recover(const std::string& email, WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Password
