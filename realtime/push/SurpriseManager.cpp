#include "realtime/push/SurpriseManager.h"

#include "realtime/push/PushRead.h"
#include "webservice/surprise/SurpriseManager.h"

#include <optional>
#include <vector>

namespace Com::Ombrix::Smartfox::Surprise {

namespace {
// The sender of an item sent to the whole table: no player.
constexpr int NoSender = -1;
} // namespace

void SurpriseManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) {
    const auto& param = *sfsParams.Params();
    switch (sfsCommand.Command()) {
        case SurpriseCommand::Send: {
            const int sender = Push::RequiredInt(param, "f");
            const int itemId = Push::RequiredInt(param, "i");
            auto recipients = Push::RequiredIntArray(param, "r");
            if (const auto surprise = Push::RestModule<WebService::Surprise::SurpriseManager>())
                surprise->ReceiveItem(sender, itemId, std::move(recipients));
            break;
        }
        case SurpriseCommand::SendAll: {
            const int itemId = Push::RequiredInt(param, "i");
            // No recipient list, not an empty one: the table applies it to every seat.
            if (const auto surprise = Push::RestModule<WebService::Surprise::SurpriseManager>())
                surprise->ReceiveItem(NoSender, itemId, std::nullopt);
            break;
        }
        default: break;
    }
}

} // namespace Com::Ombrix::Smartfox::Surprise
