#pragma once

#include "webservice/challenge/ChallengeRecords.h"
#include "webservice/challenge/IChallengeService.h"
#include "webservice/core/IWSModule.h"

#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <memory>
#include <optional>

namespace Com::Ombrix::WebService::Challenge {

// The one challenge the server offers at a time: loaded when the challenge screen asks, then
// accepted from it. The chips are settled on the server.
class ChallengeManager final : public IWSModule, public Core::IInjectable {
public:
    // Each raised with the manager as sender.
    // Every answer to a load, whatever its code.
    Base::Event<LoadedArgs> ChallengeLoadedHandler;
    // Every answer to an acceptance while a challenge is held.
    Base::Event<AcceptedArgs> ChallengeAcceptedHandler;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    // Nothing is loaded until the screen asks.
    void Initialize() override {}
    void Dispose() override { _challenge.reset(); }

    // The held challenge's status; None while none is held.
    int Status() const { return _challenge ? _challenge->Status : ChallengeStatus::None; }

    // A failed load drops the challenge held before.
    void LoadChallenge();
    // Without a challenge, nothing. The held challenge counts as accepted at once; a refusal does not
    // take that back.
    void Accept();

private:
    std::shared_ptr<IChallengeService> _service;
    std::optional<WebService::Challenge::Challenge> _challenge;
};

} // namespace Com::Ombrix::WebService::Challenge
