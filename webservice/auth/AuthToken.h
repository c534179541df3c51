#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Com::Ombrix::WebService::Auth {

// The reply of every sign-in. All three keys are required.
class AuthToken {
public:
    explicit AuthToken(const nlohmann::json& data);

    // The session token, sent as "ombrix_token" and used for the real-time login.
    std::string Token;
    // The long-lived re-login token kept on the device.
    std::string RememberMe;
    int AccountId = 0;
};

} // namespace Com::Ombrix::WebService::Auth
