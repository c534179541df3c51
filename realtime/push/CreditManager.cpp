/*
 * Translates credit notices into calls on the REST credit module and keeps no state of its own.
 * Chip and VIP notices carry their new value, which is passed on as received.
 */
#include "realtime/push/CreditManager.h"

#include "realtime/push/PushRead.h"
#include "webservice/credit/CreditManager.h"

namespace Com::Ombrix::Smartfox::Credit {

using Platform::Realtime::ParamObject;

UpdateChipMessage::UpdateChipMessage(const ParamObject& param)
    : Credit(Push::RequiredInt(param, "v")), Type(Push::RequiredInt(param, "t")) {}

// "t" is a bool here, while in the chip message the same key is an int.
UpdateVipMessage::UpdateVipMessage(const ParamObject& param) : VipStatus(Push::RequiredBool(param, "t")) {}

void CreditManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) {
    const ParamObject& param = *sfsParams.Params();
    using Rest = WebService::Credit::CreditManager;
    switch (static_cast<CreditCommand>(sfsCommand.Command())) {
        case CreditCommand::UpdateChip: {
            // Read before the module is looked up, so a malformed notice throws whether or not the
            // module exists.
            const UpdateChipMessage message(param);
            if (const auto credit = Push::RestModule<Rest>()) credit->UpdateCredit(message.Credit, message.Type);
            break;
        }
        // No amount is read from this notice; the REST module is asked to load it.
        case CreditCommand::UpdateRuby:
            if (const auto credit = Push::RestModule<Rest>()) credit->LoadRuby();
            break;
        case CreditCommand::UpdateVipStatus: {
            const UpdateVipMessage message(param);
            if (const auto credit = Push::RestModule<Rest>()) credit->VipStatusUpdate(message.VipStatus);
            break;
        }
        default: break;
    }
}

} // namespace Com::Ombrix::Smartfox::Credit
