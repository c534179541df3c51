/*
 * Fills the sign-in reply from a JSON object, matching its three keys by their exact,
 * case-sensitive names.
 */
#include "webservice/auth/AuthToken.h"

#include "webservice/core/JsonRecord.h"

namespace Com::Ombrix::WebService::Auth {

AuthToken::AuthToken(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Token = JsonRecord::Text(object, "token");
    RememberMe = JsonRecord::Text(object, "rememberMe");
    AccountId = JsonRecord::Int(object, "accountId");
}

} // namespace Com::Ombrix::WebService::Auth
