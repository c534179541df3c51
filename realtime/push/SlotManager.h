#pragma once

#include "platform/base/Event.h"
#include "platform/realtime/ParamObject.h"
#include "realtime/module/ISfsModule.h"

#include <string>

namespace Com::Ombrix::Smartfox::Slot {

enum class SlotCommand { Jackpot = 1, HighReward = 2 };

struct SlotJackpotMessage {
    explicit SlotJackpotMessage(const Platform::Realtime::ParamObject& param);
    int AccountId;
    int Jackpot;
};

struct SlotRewardMessage {
    explicit SlotRewardMessage(const Platform::Realtime::ParamObject& param);
    int AccountId;
    int Reward;
};

struct SlotJackpotArgs : Base::EventArgs {
    SlotJackpotArgs(int accountId, int jackpot, bool selfReward)
        : AccountId(accountId), Jackpot(jackpot), SelfReward(selfReward) {}
    int AccountId;
    int Jackpot;
    // The winner is the player (false before the own profile has loaded).
    bool SelfReward;
};

struct SlotRewardArgs : Base::EventArgs {
    SlotRewardArgs(int accountId, int reward, bool selfReward)
        : AccountId(accountId), Reward(reward), SelfReward(selfReward) {}
    int AccountId;
    int Reward;
    bool SelfReward;
};

// The server's announcements of slot-machine jackpots and high rewards, the player's own and other
// players'; raised for the in-app notifications. Each event is raised with the module as sender.
class SlotManager final : public ISfsModule {
public:
    static constexpr const char* PREFIX = "sl";

    Base::Event<SlotJackpotArgs> SlotJackpotHandler;
    Base::Event<SlotRewardArgs> SlotRewardHandler;

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    void Dispose() override {}
};

} // namespace Com::Ombrix::Smartfox::Slot
