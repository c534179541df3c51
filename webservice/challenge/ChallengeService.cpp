/*
 * Maps the two challenge calls to requests through the injected WSManager.
 */
#include "webservice/challenge/ChallengeService.h"

#include "webservice/challenge/ChallengeRecords.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Challenge {

void ChallengeService::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&ChallengeService::_wsManager);
}

void ChallengeService::Load(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<Challenge>(), "challenge");
}

// The empty braces stand for no fields; they are spelled out because the verb comes after them in
// the argument list.
void ChallengeService::Accept(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Text(), "challenge/accept", {}, "PUT");
}

} // namespace Com::Ombrix::WebService::Challenge
