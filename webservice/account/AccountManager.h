#pragma once

#include "webservice/account/AccountArgs.h"
#include "webservice/account/IAccountService.h"
#include "webservice/account/Profile.h"
#include "webservice/core/IWSModule.h"

#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Com::Ombrix::WebService::Account {

// The player's own account, loaded after every sign-in and kept across disconnects; other players'
// profiles, each fetched once per application run; and the reminder to link a social account.
class AccountManager final : public IWSModule, public Core::IInjectable {
public:
    // Raised with the manager as sender each time the reminder has been looked at again.
    Base::Event<> BindReminderHandler;
    // The social-link reminder is due.
    bool IsRemind = false;
    Base::Event<> ChangeLocaleHandler;
    Base::Event<NameUpdatedArgs> UpdateNameHandler;
    // Raised with the manager as sender when the server did not take a new name; the stored one stays.
    Base::Event<> UpdateNameFailedHandler;
    Base::Event<PlayerProfileLoadedArgs> PlayerProfileLoadedHandler;
    // Raised with the manager as sender after each own profile that loaded or reloaded.
    Base::Event<> LoadProfileHandler;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override { LoadProfile(); }
    // The own profile and the cache of other profiles stay.
    void Dispose() override {}

    // Null until a profile has loaded.
    const Account::Profile* Profile() const { return _profile ? &*_profile : nullptr; }

    // After sign-in: also refreshes the reminder and the analytics profile. Another code than 200
    // changes nothing and raises nothing.
    void LoadProfile();
    // After a link or unlink: the reminder is refreshed, the analytics profile is not.
    void ReloadProfile();
    // A cached profile is raised within the call; an unknown one after its reply of code 200.
    void RequestProfile(int accountId);
    // Split at the first space into a first and a last name; on code 200 the own profile takes the
    // whole name.
    void UpdateName(const std::string& name);
    void UpdateLocale(const std::string& locale);
    // The caller's callback sees every reply.
    void ChangePassword(const std::string& oldPassword, const std::string& password, WSManager::Action callback);

    // The reminder with the interval of the application configuration; both raise BindReminderHandler.
    void UpdateBindingStatus();
    void SnoozeReminder();
    // The same with a given interval in seconds; a negative one leaves IsRemind as it is.
    void UpdateBindingStatus(int bindSuggestTime);
    void SnoozeReminder(int bindSuggestTime);

    void UpdateAnalyticsProfile();

private:
    // First and last name.
    static std::pair<std::string, std::string> ProcessName(const std::string& name);
    static int BindSuggestTime();

    void OnLoadProfile(const Response& response, bool updateAnalytics);
    void OnRequestProfile(const Response& response);
    void OnUpdateName(const Response& response);
    void SetAnalyticsProperty(const Account::Profile& profile);

    std::shared_ptr<IAccountService> _service;
    std::map<int, PlayerProfile> _profiles;
    std::optional<Account::Profile> _profile;
};

} // namespace Com::Ombrix::WebService::Account
