#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/slot/ISlotService.h"
#include "webservice/slot/SlotRecords.h"

#include "core/di/Inject.h"
#include "core/timer/TimerManagerX.h"
#include "platform/base/Event.h"

#include <memory>
#include <optional>
#include <vector>

namespace Com::Ombrix::WebService::Slot {

// The slot-machine mini-game: the spin prices the server offers, the price the player picked, the
// jackpot polled while the player is away from a table, and the spins, whose reels and reward the
// server decides. Balances change only through the credit module's pushes.
class SlotManager final : public IWSModule, public Core::IInjectable {
public:
    static constexpr int JackpotUpdateDelay = 5000;
    // Milliseconds after which a spin still unanswered counts as refused. A call gives up well
    // within it; a reply that holds no value at all answers no caller, only the error message.
    static constexpr int SpinAnswerDelay = 30000;

    // Each raised with the manager as sender.
    // After a configuration load the server accepted.
    Base::Event<> LoadConfigHandler;
    // After every accepted jackpot poll, with the jackpot.
    Base::Event<int> JackpotUpdateHandler;
    // By every SetPrice, a repeated price included.
    Base::Event<BetChangedArgs> BetChangedHandler;
    // After an accepted spin whose reward is not 0, before SpinHandler.
    Base::Event<SlotRewardArgs> ReceivedRewardHandler;
    // Once for every Buy: the result, or none when the server refused the spin or never answered it.
    Base::Event<std::optional<SlotResult>> SpinHandler;

    SlotManager();

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    // A jackpot request at once, the poll, then the configuration.
    void Initialize() override;
    // Stops the poll; prices, price and jackpot stay until the next loads replace them.
    void Dispose() override;

    // A copy: empty until the first accepted configuration load.
    std::vector<int> Prices() const { return _prices; }
    int Price() const { return _price; }
    int Jackpot() const { return _jackpot; }

    void SetPrice(int price);
    // Starting a running poll keeps its period going and sends nothing.
    void SetActiveSlot(bool isActive);
    // One spin at Price; the caller has checked the chips.
    void Buy();

private:
    void LoadConfig();
    void UpdateJackpot();
    void OnSpinUnanswered();

    std::shared_ptr<ISlotService> _service;
    std::vector<int> _prices;
    int _price = 0;
    int _jackpot = 0;
    Helper::TimerManagerX::TimerX _jackpotUpdateTimer;
    // Counts the spins, so that an answer to one already given up on is not taken.
    int _spin = 0;
    Helper::TimerManagerX::TimerX _spinAnswerTimer;
};

} // namespace Com::Ombrix::WebService::Slot
