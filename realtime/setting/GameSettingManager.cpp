/*
 * Applies the server's pushed removals and bet changes to the game catalogue and then passes the
 * same record on as an event. Each case follows one order: read the record, change the catalogue,
 * raise the event. A record that cannot be read throws at the first step, so neither the catalogue
 * nor a listener sees half a change.
 */
#include "realtime/setting/GameSettingManager.h"

#include "core/global/GlobalManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/game/GameManager.h"

namespace Com::Ombrix::Smartfox::Setting {

using Platform::Realtime::ParamObject;
using WebService::Game::GameBetLockStatus;

// Looked up anew for each message instead of being stored. The returned pointer shares ownership,
// so the catalogue stays alive while the caller edits it.
std::shared_ptr<WebService::Game::GameManager> GameSettingManager::Catalogue() {
    const auto& wsManager = Core::GlobalManager::wsManager();
    return wsManager ? wsManager->GetModule<WebService::Game::GameManager>() : nullptr;
}

void GameSettingManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) {
    const ParamObject& param = *sfsParams.Params();
    switch (sfsCommand.Command()) {
        case GameSettingCommand::RemoveVariant: {
            const VariantRemoveMessage message(param);
            if (const auto catalogue = Catalogue()) catalogue->RemoveVariant(message.VariantId);
            RemoveVariantHandler.Raise(this, message);
            break;
        }
        case GameSettingCommand::RemoveBet: {
            const BetRemoveMessage message(param);
            if (const auto catalogue = Catalogue()) catalogue->RemoveBet(message.BetId);
            RemoveBetHandler.Raise(this, message);
            break;
        }
        case GameSettingCommand::UpdateBet: {
            const BetUpdateMessage message(param);
            // A missing catalogue skips only the edit; the event below still goes out.
            if (const auto catalogue = Catalogue())
                catalogue->UpdateBet(message.BetId, static_cast<GameBetLockStatus>(message.LockType), message.FromTime,
                                     message.ToTime, message.Playable);
            UpdateBetHandler.Raise(this, message);
            break;
        }
        default: break;
    }
}

} // namespace Com::Ombrix::Smartfox::Setting
