/*
 * Sends the version request with the store number as its single field and asks for the reply as a
 * VersionInfo, the record that VersionManager reads from the response.
 */
#include "webservice/version/VersionService.h"

#include "webservice/version/VersionManager.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Version {

void VersionService::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&VersionService::_wsManager);
}

void VersionService::Load(int store, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("store", store);
    _wsManager->Load(std::move(callback), ContentType::Of<VersionInfo>(), "version", std::move(fields));
}

} // namespace Com::Ombrix::WebService::Version
