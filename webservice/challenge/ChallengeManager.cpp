/*
 * Holds the offered challenge between loading and accepting it, and passes each service answer on
 * as an event.
 */
#include "webservice/challenge/ChallengeManager.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Challenge {

void ChallengeManager::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&ChallengeManager::_service);
}

void ChallengeManager::LoadChallenge() {
    _service->Load([this](const Response& response) {
        const auto* challenge = response.DataAs<WebService::Challenge::Challenge>();
        if (response.Code == ResponseCode::Ok && challenge) _challenge = *challenge;
        else _challenge.reset();
        LoadedArgs args;
        args.Challenge = _challenge;
        ChallengeLoadedHandler.Raise(this, args);
    });
}

void ChallengeManager::Accept() {
    if (!_challenge) return;
    _service->Accept([this](const Response& response) {
        // A failed load or Dispose may have emptied the challenge since the request was sent, and
        // the arguments below read from it.
        if (!_challenge) return;
        ChallengeAcceptedHandler.Raise(
            this, AcceptedArgs{{}, response.Code == ResponseCode::Ok, _challenge->Amount, _challenge->Status});
    });
    // An answer handled after this line reports status 1, even when Success is false.
    _challenge->Accept();
}

} // namespace Com::Ombrix::WebService::Challenge
