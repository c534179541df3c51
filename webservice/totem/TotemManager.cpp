/*
 * Keeps the free reward's state current and claims it. LoadReward stores the server's state and
 * starts a countdown; when that runs out, OnCountDown calls LoadReward again, so the two form a
 * loop that lasts while the loads succeed. ClaimReward stands outside this loop and updates the
 * reward from its own reply.
 */
#include "webservice/totem/TotemManager.h"

#include "webservice/auth/AuthManager.h"
#include "webservice/totem/Totem.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/utils/HashUtils.h"

#include <string>

namespace Com::Ombrix::WebService::Totem {

namespace {

// Looked up at each claim rather than stored, so the proof is made from the token held at that
// moment; empty without a manager or auth module.
std::string SessionToken() {
    const auto& wsManager = Core::GlobalManager::wsManager();
    const auto auth = wsManager ? wsManager->GetModule<Auth::AuthManager>() : nullptr;
    return auth ? auth->Token() : std::string();
}

} // namespace

TotemManager::TotemManager() : _countDownTimer(1, 0, [this](Helper::TimerManager::Timer& timer) { OnCountDown(timer); }) {}

void TotemManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&TotemManager::_service); }

void TotemManager::LoadReward() {
    _service->LoadReward([this](const Response& response) {
        if (const auto* totem = response.DataAs<Totem>(); response.Code == ResponseCode::Ok && totem) {
            _reward = totem->Value;
            _isSpecial = totem->IsSpecial;
            _remainTime = totem->RemainTime;
            _countDownTimer.StartTimer();
        } else {
            // Unavailable until the next sign-in: nothing reloads it.
            _isSpecial = false;
            _reward = -1;
            _remainTime = -1;
        }
        RewardLoaded.Raise(this);
    });
}

void TotemManager::OnCountDown(Helper::TimerManager::Timer& timer) {
    // With 2 left, two ticks bring it to 1 and 0, and the third reloads.
    if (_remainTime > 0) {
        --_remainTime;
        return;
    }
    // Stopped before the request, so no further tick can send another while the reply is awaited;
    // a successful load starts it again.
    timer.StopTimer();
    timer.ResetTimer();
    LoadReward();
}

void TotemManager::ClaimReward() {
    std::string challenge, hash;
    Utils::HashUtils::Generate(SessionToken(), challenge, hash);
    _service->Receive(challenge, hash, [this](const Response& response) {
        const auto* totem = response.DataAs<Totem>();
        if (response.Code != ResponseCode::Ok || !totem) return;
        // The reply's RemainTime is not taken over: the countdown goes on from the value
        // LoadReward stored.
        _reward = totem->Value;
        _isSpecial = totem->IsSpecial;
        Helper::AnalyticsHelper::Instance().TrackTotemComplete(totem->Value);
        RewardClaimedHandler.Raise(this);
    });
}

} // namespace Com::Ombrix::WebService::Totem
