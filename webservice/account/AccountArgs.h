#pragma once

#include "webservice/account/Profile.h"

#include <functional>
#include <string>
#include <utility>

namespace Com::Ombrix::WebService::Account {

// The outcome of a social-account link or unlink, as the controller reads it.
struct BindStatus {
    static constexpr int Complete = 0;
    // The social account already belongs to another game account.
    static constexpr int Exist = 1;
    static constexpr int Forbidden = 2;
    static constexpr int Cancel = 3;
    static constexpr int Error = 4;
};

struct NameUpdatedArgs {
    // The full name as entered.
    std::string Name;
};

// Another player's profile, as the cache holds it.
class PlayerProfileLoadedArgs {
public:
    explicit PlayerProfileLoadedArgs(PlayerProfile profile) : _profile(std::move(profile)) {}

    int AccountId() const { return _profile.AccountId; }
    const std::string& Avatar() const { return _profile.Avatar; }
    const std::string& FacebookId() const { return _profile.FacebookId; }
    // With the guest-name rule applied.
    std::string Name() const { return _profile.Name(); }

private:
    PlayerProfile _profile;
};

// The social account is already linked to another game account: accept forces the link.
struct AccountExistArgs {
    std::function<void()> OnAccept;
    std::function<void()> OnCancel;
};

struct ConfirmUnbindAccountArgs {
    std::function<void()> OnAccept;
    std::function<void()> OnCancel;
};

struct UnbindAccountArgs {
    // A BindStatus value.
    int Status = BindStatus::Complete;
};

} // namespace Com::Ombrix::WebService::Account
