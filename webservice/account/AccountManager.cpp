/*
 * Keeps the signed-in player's profile, a cache of other players' profiles and the state of the
 * account-link reminder. Requests go out through the injected service, and their replies come back
 * to the On... methods, which store the result first and raise the event after, so listeners read
 * the new state. A loaded own profile also leads to a fresh look at the reminder, because that
 * depends on whether a social account is linked. The time up to which the reminder is snoozed
 * lives in local storage rather than in the manager.
 */
#include "webservice/account/AccountManager.h"

#include "webservice/application/ApplicationManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/friend/FriendManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/notification/LocalNotificationHelper.h"
#include "core/storage/StorageManager.h"
#include "core/utils/DateTimeUtils.h"
#include "platform/base/Clock.h"
#include "platform/base/StringUtil.h"

namespace Com::Ombrix::WebService::Account {
namespace {

std::int64_t NowSeconds() { return Utils::DateTimeUtils::GetEpoch(Base::Clock::UtcNow()); }

} // namespace

void AccountManager::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&AccountManager::_service);
}

void AccountManager::LoadProfile() {
    // The callback captures this, so the manager has to be alive when the reply arrives.
    _service->LoadProfile([this](const Response& r) { OnLoadProfile(r, true); });
}

void AccountManager::ReloadProfile() {
    _service->LoadProfile([this](const Response& r) { OnLoadProfile(r, false); });
}

void AccountManager::OnLoadProfile(const Response& response, bool updateAnalytics) {
    const auto* profile = response.DataAs<Account::Profile>();
    // A reply with the right code but without profile data counts as a failure too, and the
    // profile loaded earlier stays.
    if (response.Code != ResponseCode::Ok || !profile) return;
    _profile = *profile;
    LoadProfileHandler.Raise(this);
    // Has to follow the assignment above, since it reads HasFacebookAccount from the stored
    // profile.
    UpdateBindingStatus();
    if (updateAnalytics) UpdateAnalyticsProfile();
}

// Listeners must be attached before the call, as a cached profile is raised before it returns.
// Only replies fill the cache, so two requests for the same unknown player made in quick
// succession both go to the server and both raise the event.
void AccountManager::RequestProfile(int accountId) {
    if (const auto cached = _profiles.find(accountId); cached != _profiles.end()) {
        PlayerProfileLoadedHandler.Raise(this, PlayerProfileLoadedArgs(cached->second));
        return;
    }
    _service->LoadProfile(accountId, [this](const Response& r) { OnRequestProfile(r); });
}

void AccountManager::OnRequestProfile(const Response& response) {
    const auto* profile = response.DataAs<PlayerProfile>();
    if (response.Code != ResponseCode::Ok || !profile) return;
    // Under the id the server answered with, which is the one the screens compare against.
    _profiles.insert_or_assign(profile->AccountId, *profile);
    PlayerProfileLoadedHandler.Raise(this, PlayerProfileLoadedArgs(*profile));
}

void AccountManager::UpdateName(const std::string& name) {
    // The service gets the two parts as well as the full name; the full name is what returns with
    // the reply.
    const auto [firstname, lastname] = ProcessName(name);
    _service->UpdateName(firstname, lastname, name, [this](const Response& r) { OnUpdateName(r); });
}

void AccountManager::OnUpdateName(const Response& response) {
    if (response.Code != ResponseCode::Ok) {
        UpdateNameFailedHandler.Raise(this);
        return;
    }
    // The name comes from the data forwarded with the request, not from the server's answer, so it
    // belongs to this very request even if another was sent since.
    const std::string name = response.ForwardData.Get<std::string>().value_or(std::string());
    // A name changed before the first profile load has no profile to go to; the server has it.
    if (_profile) _profile->SetName(name);
    UpdateNameHandler.Raise(this, NameUpdatedArgs{name});
}

void AccountManager::UpdateLocale(const std::string& locale) {
    _service->ChangeLocale(locale, [this](const Response& r) {
        if (r.Code == ResponseCode::Ok) ChangeLocaleHandler.Raise(this);
    });
}

void AccountManager::ChangePassword(const std::string& oldPassword, const std::string& password,
                                    WSManager::Action callback) {
    // The manager raises no event of its own here; the outcome reaches the caller's callback
    // alone.
    _service->ChangePassword(oldPassword, password, std::move(callback));
}

// "Ann Lee Fox" becomes "Ann" and "Lee Fox": the second part starts at the space itself, which the
// trim removes. A name without a space gives an empty last name, and one that starts with a space
// an empty first name.
std::pair<std::string, std::string> AccountManager::ProcessName(const std::string& name) {
    const auto space = name.find(' ');
    if (space == std::string::npos) return {name, std::string()};
    return {Base::Trim(std::string_view(name).substr(0, space)), Base::Trim(std::string_view(name).substr(space))};
}

// -1 while the application configuration has not arrived.
int AccountManager::BindSuggestTime() {
    const auto& ws = Core::GlobalManager::wsManager();
    const auto application = ws ? ws->GetModule<Application::ApplicationManager>() : nullptr;
    return application ? application->BindSuggestTime() : -1;
}

void AccountManager::UpdateBindingStatus() { UpdateBindingStatus(BindSuggestTime()); }

void AccountManager::SnoozeReminder() { SnoozeReminder(BindSuggestTime()); }

void AccountManager::UpdateBindingStatus(int bindSuggestTime) {
    if (bindSuggestTime >= 0) {
        const auto remindFrom = Storage::StorageManager::LoadLong(Storage::StorageKey::BindRemindTime, 0);
        // With nothing stored the time is 0, so the reminder is due at once for a player without a
        // linked account. A profile not yet loaded counts as not linked.
        IsRemind = remindFrom < NowSeconds() && (!_profile || !_profile->HasFacebookAccount);
    }
    // Raised even when the interval is negative and IsRemind was left alone, so listeners cannot
    // take it as a sign of change.
    BindReminderHandler.Raise(this);
}

void AccountManager::SnoozeReminder(int bindSuggestTime) {
    if (bindSuggestTime >= 0) {
        // At time 1000000 an interval of 86400 stores 1086400. The reminder becomes due only after
        // that second, and only when UpdateBindingStatus runs again, as no timer is set here.
        Storage::StorageManager::Save(Storage::StorageKey::BindRemindTime, NowSeconds() + bindSuggestTime);
        IsRemind = false;
    }
    BindReminderHandler.Raise(this);
}

void AccountManager::UpdateAnalyticsProfile() {
    // Every sign-in pushes the absence reminders back.
    Helper::LocalNotificationHelper::Push3DaysInactiveNotification();
    Helper::LocalNotificationHelper::Push7DaysInactiveNotification();
    Helper::LocalNotificationHelper::Push15DaysInactiveNotification();
    if (_profile) SetAnalyticsProperty(*_profile);
}

void AccountManager::SetAnalyticsProperty(const Account::Profile& profile) {
    auto& properties = Helper::AnalyticsHelper::Instance().UserProperty;
    properties.SetId(profile.Id);
    // Friends and credit are looked up separately, so if one module is absent its property is left
    // untouched and the other is still set.
    const auto& ws = Core::GlobalManager::wsManager();
    if (const auto friends = ws ? ws->GetModule<Friend::FriendManager>() : nullptr)
        properties.SetNumOfFriends(friends->TotalFriend());
    if (const auto credit = ws ? ws->GetModule<Credit::CreditManager>() : nullptr) properties.SetChip(credit->Chip());
}

} // namespace Com::Ombrix::WebService::Account
