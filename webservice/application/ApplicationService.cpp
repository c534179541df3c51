/*
 * Maps the application calls to REST requests on the injected WSManager. The two loads name the
 * record for their reply and pass the caller's callback on; the writes are PUT requests that ask
 * for text and give an empty callback, so their outcome reaches no caller.
 */
#include "webservice/application/ApplicationService.h"

#include "webservice/application/ApplicationRecords.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Application {

void ApplicationService::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&ApplicationService::_wsManager);
}

void ApplicationService::GetSettings(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<Settings>(), "setting");
}

void ApplicationService::UpdateSound(bool enable) { UpdateSetting("sound", enable); }

void ApplicationService::UpdateMusic(bool enable) { UpdateSetting("music", enable); }

void ApplicationService::BanChat(int accountId) {
    _wsManager->Load({}, ContentType::Text(), "chat/account/" + std::to_string(accountId) + "/ban", {}, "PUT");
}

void ApplicationService::GetAppConfig(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<AppConfig>(), "app");
}

void ApplicationService::UpdateSetting(const std::string& field, bool enable) {
    RequestData fields;
    // Sent as a number because the Settings record reads a switch as on only from the integer 1.
    fields.AddField(field, enable ? 1 : 0);
    _wsManager->Load({}, ContentType::Text(), "setting", std::move(fields), "PUT");
}

} // namespace Com::Ombrix::WebService::Application
