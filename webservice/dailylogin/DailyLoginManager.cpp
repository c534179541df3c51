/*
 * Keeps one copy of the server's daily-login cycle in _info and runs two one-second countdowns
 * from it. Load and Recieve both end in OnInfo, which stores the reply, tells the listeners and
 * restarts the countdowns; a countdown that runs out calls Load again, which closes the loop.
 * Rescue counts watched ads on the stored cycle and goes back through Load once enough are
 * counted. Initialize has to run for the countdowns to tick, because it creates the timers.
 */
#include "webservice/dailylogin/DailyLoginManager.h"

#include "webservice/auth/AuthManager.h"

#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/notification/LocalNotificationHelper.h"
#include "core/utils/DateTimeUtils.h"
#include "core/utils/HashUtils.h"

#include <string>

namespace Com::Ombrix::WebService::DailyLogin {

namespace {

// Must match the one second that CountDown subtracts per tick, or the remaining times drift from
// the clock.
constexpr float TickSeconds = 1;

// Gives an empty string when there is no web-service manager or no auth module, so Rescue needs no
// null checks.
std::string SessionToken() {
    const auto& wsManager = Core::GlobalManager::wsManager();
    const auto auth = wsManager ? wsManager->GetModule<Auth::AuthManager>() : nullptr;
    return auth ? auth->Token() : std::string();
}

} // namespace

void DailyLoginManager::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&DailyLoginManager::_service);
}

void DailyLoginManager::Initialize() {
    // Replacing the previous sign-in's timers takes them off the timer manager, so they never tick
    // alongside these.
    _rewardTimer = std::make_unique<Timer>(TickSeconds, 0, [this](Timer& timer) { OnRewardTimer(timer); });
    _circleTimer = std::make_unique<Timer>(TickSeconds, 0, [this](Timer& timer) { OnCircleTimer(timer); });
    // Comes last so that the timers exist when the reply restarts them.
    Load();
}

void DailyLoginManager::Dispose() { _info.reset(); }

void DailyLoginManager::Load() {
    _service->Load([this](const Response& response) { OnInfo(response, false); });
}

void DailyLoginManager::Recieve() {
    _service->Receive([this](const Response& response) { OnInfo(response, true); });
}

// Each call generates its own challenge and hash from the session token. If the count reads 2 of 3
// after the increase, AdsRescueHandler is raised with 2 and 3; at 3 of 3 the cycle is reloaded and
// that event is not raised.
void DailyLoginManager::Rescue() {
    std::string challenge, hash;
    Utils::HashUtils::Generate(SessionToken(), challenge, hash);
    _service->Rescue(challenge, hash, [this](const Response& response) {
        // The cycle may have been dropped while the request was on its way, so _info is checked
        // here and not before sending.
        if (response.Code != ResponseCode::Ok || !_info) return;
        _info->IncreaseAdsCount();
        if (_info->AdsCount >= _info->AdsRescue) {
            // The rescued cycle reaches the views through LoadDailyLoginInfoHandler.
            Load();
            return;
        }
        AdsRescueHandler.Raise(this, AdsRescueArgs{_info->AdsCount, _info->AdsRescue, false});
    });
}

// A failed reply or one without a record changes nothing: the old cycle and its running countdowns
// stay.
void DailyLoginManager::OnInfo(const Response& response, bool claimed) {
    const auto* info = response.DataAs<DailyLoginInfo>();
    if (response.Code != ResponseCode::Ok || !info) return;
    _info = *info;
    // A copy: a handler may replace the module's own.
    const DailyLoginInfo raised = *_info;
    LoadDailyLoginInfoHandler.Raise(this, raised);
    // Checked again because a handler may have emptied _info through Dispose or SetInfo.
    if (_info) {
        RestartCountdown(_rewardTimer.get(), _remainRewardTime, _info->RewardTime);
        RestartCountdown(_circleTimer.get(), _remainCircleTime, _info->ResetTime);
    }
    if (claimed) Helper::LocalNotificationHelper::PushClaimDailyRewardNoti();
    else PushDefaultNoti();
}

void DailyLoginManager::RestartCountdown(Timer* timer, Base::TimeSpan& remain, std::int64_t target) {
    // An instant already past counts down the time elapsed since it before reloading.
    remain = (Utils::DateTimeUtils::JavaTimeStampToDateTime(static_cast<double>(target)) - Utils::DateTimeUtils::Now())
                 .Duration();
    // A load made before Initialize has no timers yet; the remaining time is still stored.
    if (!timer) return;
    timer->StopTimer();
    timer->ResetTimer();
    // CountDown leaves the timer stopped when it runs out, and this start sets it going again
    // after the reload.
    timer->StartTimer();
}

// Zero still counts as running. From 2 seconds the ticks leave 1, 0 and -1, so the third one
// reloads and stops; from 2.5 seconds they leave 1.5, 0.5 and -0.5, again the third.
void DailyLoginManager::CountDown(Timer& timer, Base::TimeSpan& remain) {
    remain -= Base::TimeSpan::FromSeconds(1);
    if (remain >= Base::TimeSpan::Zero()) return;
    Load();
    timer.StopTimer();
    timer.ResetTimer();
}

void DailyLoginManager::OnRewardTimer(Timer& timer) {
    if (!_info) return;
    CountDown(timer, _remainRewardTime);
    // Also raised on the tick that runs out, so listeners can get a time just below zero. A
    // RewardIndex of -1 is passed on as 0.
    UpdateRewardTimeHandle.Raise(this, UpdateRewardTimeArgs{_info->RewardIndex + 1, _remainRewardTime});
}

void DailyLoginManager::OnCircleTimer(Timer& timer) {
    if (!_info) return;
    CountDown(timer, _remainCircleTime);
    UpdateCircleTimeHandle.Raise(this, UpdateCircleTimeArgs{_remainCircleTime});
}

void DailyLoginManager::PushDefaultNoti() {
    if (_pushDefaultNoti || !_info || _info->RewardIndex != -1 || !_info->Rewards) return;
    Helper::LocalNotificationHelper::PushDefaultDailyLoginNoti();
    // Set only after a push, so a reply that fails the conditions above leaves a later one free to
    // push.
    _pushDefaultNoti = true;
}

} // namespace Com::Ombrix::WebService::DailyLogin
