/*
 * Declares the implementation of the social-account calls, sent through an injected WSManager. It
 * holds nothing else, so results reach the caller through the callback alone, and injection must
 * precede the first call.
 */
#pragma once

#include "webservice/facebook/IFacebookService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Facebook {

class FacebookService final : public IFacebookService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void LinkFacebookAccount(const std::string& accessToken, bool isForced, WSManager::Action callback) override;
    void UnlinkFacebookAccount(WSManager::Action callback) override;
    void LoadFacebookAccount(WSManager::Action callback) override;
    void LoadFacebookId(const std::vector<int>& accountIds, WSManager::Action callback) override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Facebook
