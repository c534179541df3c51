/*
 * Turns each daily-login call into one request on the shared web-service manager, under the path
 * "bonus/login". It keeps no state between calls: the callback is moved into the request, and the
 * content type given there decides what the reply is decoded as.
 */
#include "webservice/dailylogin/DailyLoginService.h"

#include "webservice/dailylogin/DailyLoginInfo.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::DailyLogin {

// Every call below goes through _wsManager, so injection has to come before the first of them.
void DailyLoginService::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&DailyLoginService::_wsManager);
}

void DailyLoginService::Load(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<DailyLoginInfo>(), "bonus/login");
}

void DailyLoginService::Receive(WSManager::Action callback) {
    // The empty braces stand for no fields; they are needed to reach the method argument.
    _wsManager->Load(std::move(callback), ContentType::Of<DailyLoginInfo>(), "bonus/login/receive", {}, "PUT");
}

void DailyLoginService::Rescue(const std::string& challenge, const std::string& hash, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("challenge", challenge);
    fields.AddField("hash", hash);
    _wsManager->Load(std::move(callback), ContentType::Text(), "bonus/login/rescue", std::move(fields), "PUT");
}

} // namespace Com::Ombrix::WebService::DailyLogin
