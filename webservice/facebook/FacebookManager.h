#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/core/Response.h"
#include "webservice/facebook/IFacebookService.h"

#include "core/di/Inject.h"

#include <memory>
#include <string>

namespace Com::Ombrix::WebService::Facebook {

// The player's own social-network id, known from each sign-in's reply until the next disconnect.
class FacebookManager final : public IWSModule, public Core::IInjectable {
public:
    // Empty when no social account is linked or the link is not known.
    std::string FacebookId;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override;
    void Dispose() override { FacebookId.clear(); }

private:
    void OnLoadFacebookAccount(const Response& response);

    std::shared_ptr<IFacebookService> _service;
};

} // namespace Com::Ombrix::WebService::Facebook
