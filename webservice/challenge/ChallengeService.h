/*
 * Declares the challenge calls as requests through an injected WSManager; DeclareInject names that
 * member, which must be filled before either call is made.
 */
#pragma once

#include "webservice/challenge/IChallengeService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Challenge {

class ChallengeService final : public IChallengeService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Load(WSManager::Action callback) override;
    void Accept(WSManager::Action callback) override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Challenge
