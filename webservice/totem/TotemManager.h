#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/totem/ITotemService.h"

#include "core/di/Inject.h"
#include "core/timer/TimerManager.h"
#include "platform/base/Event.h"

#include <cstdint>
#include <memory>

namespace Com::Ombrix::WebService::Totem {

// The free chip reward: whether it is available and for how much, its claim after an advertisement,
// and a reload when the server's waiting time has run out. The chips are credited on the server.
class TotemManager final : public IWSModule, public Core::IInjectable {
public:
    // Whenever a reward load answers, whatever its code.
    Base::Event<> RewardLoaded;
    // After a claim the server accepted.
    Base::Event<> RewardClaimedHandler;

    TotemManager();

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override { LoadReward(); }
    void Dispose() override { _reward = -1; }

    // -1 after a failed load or a disconnect; 0 before the first answer.
    int Reward() const { return _reward; }
    bool IsSpecial() const { return _isSpecial; }

    // Not checked against Reward: the screens claim only what they show.
    void ClaimReward();

private:
    void LoadReward();
    void OnCountDown(Helper::TimerManager::Timer& timer);

    std::shared_ptr<ITotemService> _service;
    int _reward = 0;
    bool _isSpecial = false;
    std::int64_t _remainTime = 0;
    Helper::TimerManager::Timer _countDownTimer;
};

} // namespace Com::Ombrix::WebService::Totem
