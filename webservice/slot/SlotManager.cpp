/*
 * Runs the slot machine's client side: requests go out through the injected service, and accepted
 * replies are stored and raised as events. The jackpot is polled by one timer, while a second one
 * limits how long a spin may stay unanswered. A spin ends either in its reply or in that timer,
 * and the counter _spin decides which of them still counts. Injection must come before Initialize,
 * which already sends requests.
 */
#include "webservice/slot/SlotManager.h"

#include "core/di/Container.h"
#include "platform/engine/Debug.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace Com::Ombrix::WebService::Slot {

SlotManager::SlotManager()
    : _jackpotUpdateTimer(JackpotUpdateDelay, 0, [this] { UpdateJackpot(); }),
      _spinAnswerTimer(SpinAnswerDelay, 1, [this] { OnSpinUnanswered(); }) {}

void SlotManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&SlotManager::_service); }

void SlotManager::Initialize() {
    UpdateJackpot();
    SetActiveSlot(true);
    LoadConfig();
}

void SlotManager::Dispose() { _jackpotUpdateTimer.StopTimer(); }

void SlotManager::SetPrice(int price) {
    _price = price;
    BetChangedHandler.Raise(this, BetChangedArgs{price});
}

void SlotManager::SetActiveSlot(bool isActive) {
    if (isActive) _jackpotUpdateTimer.StartTimer();
    else _jackpotUpdateTimer.StopTimer();
}

void SlotManager::Buy() {
    // A price not chosen from a loaded list would bet an amount nobody was shown: answered as a
    // refused spin, without asking the server.
    if (_price <= 0) {
        SpinHandler.Raise(this, std::nullopt);
        return;
    }
    const int spin = ++_spin;
    // The deadline is armed before the request goes out, so even an immediate answer finds it
    // running and can stop it.
    _spinAnswerTimer.ResetTimer();
    if (Helper::TimerManagerX::Instance()) _spinAnswerTimer.StartTimer();
    _service->Buy(_price, [this, spin](const Response& response) {
        // If spin 4 times out, OnSpinUnanswered moves _spin to 5, and a late answer still carrying
        // 4 ends here.
        if (spin != _spin) return;
        _spinAnswerTimer.StopTimer();
        std::optional<SlotResult> result;
        if (const auto* data = response.DataAs<nlohmann::json>(); response.Code == ResponseCode::Ok && data) {
            try {
                // When the constructor throws, emplace leaves the optional empty, so the code
                // below reports a refusal.
                result.emplace(*data);
            } catch (const std::exception&) {
                // Read as a refused spin; the data is the server's, not ours to log.
                Engine::Debug::LogWarning("An unreadable slot spin: read as refused");
            }
        }
        if (result && result->Reward != 0)
            ReceivedRewardHandler.Raise(
                this, SlotRewardArgs{result->Reward, result->FirstReel, result->SecondReel, result->ThirdReel});
        SpinHandler.Raise(this, result);
    });
}

void SlotManager::OnSpinUnanswered() {
    _spinAnswerTimer.StopTimer();
    ++_spin;
    Engine::Debug::LogWarning("A slot spin went unanswered: read as refused");
    SpinHandler.Raise(this, std::nullopt);
}

void SlotManager::LoadConfig() {
    _service->LoadConfig([this](const Response& response) {
        const auto* item = response.DataAs<SlotItem>();
        if (response.Code != ResponseCode::Ok || !item) return;
        // Only the list is replaced: _price keeps its value, even one missing from the new list,
        // until SetPrice is called.
        _prices = item->Prices;
        LoadConfigHandler.Raise(this);
    });
}

void SlotManager::UpdateJackpot() {
    _service->GetJackpot([this](const Response& response) {
        const auto* jackpot = response.DataAs<int>();
        // A failed poll keeps the last jackpot and raises nothing.
        if (response.Code != ResponseCode::Ok || !jackpot) return;
        _jackpot = *jackpot;
        JackpotUpdateHandler.Raise(this, _jackpot);
    });
}

} // namespace Com::Ombrix::WebService::Slot
