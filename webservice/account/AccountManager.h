#pragma once

#include "webservice/account/IAccountService.h"
#include "webservice/account/Profile.h"
#include "webservice/core/IWSModule.h"

#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <memory>
#include <optional>

namespace Com::Ombrix::WebService::Account {

// The player's own account, loaded after every sign-in and kept across disconnects.
class AccountManager final : public IWSModule, public Core::IInjectable {
public:
    // Raised with the manager as sender after each profile that loaded.
    Base::Event<> LoadProfileHandler;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override { LoadProfile(); }
    void Dispose() override {}

    // Null until a profile has loaded.
    const Account::Profile* Profile() const { return _profile ? &*_profile : nullptr; }

    // Another code than 200 changes nothing and raises nothing.
    void LoadProfile();

private:
    void OnLoadProfile(const Response& response);

    std::shared_ptr<IAccountService> _service;
    std::optional<Account::Profile> _profile;
};

} // namespace Com::Ombrix::WebService::Account
