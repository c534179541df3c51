#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/dailylogin/DailyLoginInfo.h"
#include "webservice/dailylogin/IDailyLoginService.h"

#include "core/di/Inject.h"
#include "core/timer/TimerManager.h"
#include "platform/base/Event.h"
#include "platform/base/TimeSpan.h"

#include <memory>
#include <optional>

namespace Com::Ombrix::WebService::DailyLogin {

// The daily-login reward cycle as the server last reported it, with countdowns to the next reward
// and to the cycle's reset that reload it when they run out; the claim of the next reward, and the
// rescue of a broken streak by watched ads, each reported with a proof of the session.
class DailyLoginManager final : public IWSModule, public Core::IInjectable {
public:
    // Each raised with the manager as sender.
    // A load or a claim answered with the new cycle.
    Base::Event<DailyLoginInfo> LoadDailyLoginInfoHandler;
    // A watched ad was counted and more are needed; AllRescueDone is always false.
    Base::Event<AdsRescueArgs> AdsRescueHandler;
    // Every second of the reward countdown.
    Base::Event<UpdateRewardTimeArgs> UpdateRewardTimeHandle;
    // Every second of the cycle countdown.
    Base::Event<UpdateCircleTimeArgs> UpdateCircleTimeHandle;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    // Fresh countdowns, then a load.
    void Initialize() override;
    // Drops the cycle only: the countdowns then tick without effect until the next load.
    void Dispose() override;

    // None before the first answer and after a disconnect.
    const std::optional<DailyLoginInfo>& Info() const { return _info; }
    void SetInfo(std::optional<DailyLoginInfo> info) { _info = std::move(info); }

    void Load();
    // Claims the next reward.
    void Recieve();
    // Reports one watched ad of a streak rescue.
    void Rescue();
    bool HasClaimableReward() const { return _info && _info->CanReceive; }

private:
    using Timer = Helper::TimerManager::Timer;

    void OnInfo(const Response& response, bool claimed);
    void RestartCountdown(Timer* timer, Base::TimeSpan& remain, std::int64_t target);
    void OnRewardTimer(Timer& timer);
    void OnCircleTimer(Timer& timer);
    // One second less; below zero reloads and stops the timer.
    void CountDown(Timer& timer, Base::TimeSpan& remain);
    void PushDefaultNoti();

    std::shared_ptr<IDailyLoginService> _service;
    std::optional<DailyLoginInfo> _info;
    std::unique_ptr<Timer> _rewardTimer;
    std::unique_ptr<Timer> _circleTimer;
    Base::TimeSpan _remainRewardTime;
    Base::TimeSpan _remainCircleTime;
    // Once per run of the application, across sign-ins.
    bool _pushDefaultNoti = false;
};

} // namespace Com::Ombrix::WebService::DailyLogin
