/*
 * Turns each totem request into one WSManager::Load call that carries the callback, the record
 * type for the reply and the path.
 */
#include "webservice/totem/TotemService.h"

#include "webservice/totem/Totem.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Totem {

void TotemService::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&TotemService::_wsManager); }

void TotemService::LoadReward(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<Totem>(), "totem");
}

void TotemService::Receive(const std::string& challenge, const std::string& hash, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("challenge", challenge);
    fields.AddField("hash", hash);
    // The reply is asked for as the same record type as in LoadReward; PUT is named here because
    // the other calls leave the method at its default.
    _wsManager->Load(std::move(callback), ContentType::Of<Totem>(), "totem/receive", std::move(fields), "PUT");
}

void TotemService::RetrieveStatistics(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<TotemStatistics>(), "totem/stats");
}

} // namespace Com::Ombrix::WebService::Totem
