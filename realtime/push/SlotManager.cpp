/*
 * Turns slot win notices into events, marking each with whether the winner is the player. The
 * message types read the account and the amount, IsSelf compares the account with the loaded
 * profile, and the handlers get all three. Nothing is stored, so a notice that arrives while no
 * handler is attached is not replayed.
 */
#include "realtime/push/SlotManager.h"

#include "realtime/push/PushRead.h"
#include "webservice/account/AccountManager.h"

namespace Com::Ombrix::Smartfox::Slot {

using Platform::Realtime::ParamObject;

namespace {

bool IsSelf(int accountId) {
    // Held in a local while the raw profile pointer is in use, so the module cannot be released
    // between lookup and comparison.
    const auto account = Push::RestModule<WebService::Account::AccountManager>();
    const auto* profile = account ? account->Profile() : nullptr;
    return profile && profile->Id == accountId;
}

} // namespace

SlotJackpotMessage::SlotJackpotMessage(const ParamObject& param)
    : AccountId(Push::RequiredInt(param, "ac")), Jackpot(Push::RequiredInt(param, "j")) {}

SlotRewardMessage::SlotRewardMessage(const ParamObject& param)
    : AccountId(Push::RequiredInt(param, "ac")), Reward(Push::RequiredInt(param, "r")) {}

void SlotManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) {
    const ParamObject& param = *sfsParams.Params();
    switch (static_cast<SlotCommand>(sfsCommand.Command())) {
        case SlotCommand::Jackpot: {
            const SlotJackpotMessage message(param);
            // The flag is worked out at the moment of raising and is not corrected if the profile
            // loads later.
            SlotJackpotHandler.Raise(this, SlotJackpotArgs(message.AccountId, message.Jackpot, IsSelf(message.AccountId)));
            break;
        }
        case SlotCommand::HighReward: {
            const SlotRewardMessage message(param);
            SlotRewardHandler.Raise(this, SlotRewardArgs(message.AccountId, message.Reward, IsSelf(message.AccountId)));
            break;
        }
        default: break;
    }
}

} // namespace Com::Ombrix::Smartfox::Slot
