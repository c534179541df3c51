/*
 * Translates quest notices into calls on the REST quest module. Four commands carry ids: each
 * builds its message type, which reads the list, and passes that list on. The reload command
 * carries nothing and goes straight to the module. The notice leaves no state behind here.
 */
#include "realtime/push/QuestManager.h"

#include "realtime/push/PushRead.h"
#include "webservice/quest/QuestManager.h"

namespace Com::Ombrix::Smartfox::Quest {

using Platform::Realtime::ParamObject;
using Rest = WebService::Quest::QuestManager;

QuestItemsMessage::QuestItemsMessage(const ParamObject& param) : ItemIds(Push::RequiredIntArray(param, "q")) {}

void QuestManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) {
    // Dereferenced before the switch, so Params() must be non-null for every command, even Reload,
    // which reads no key.
    const ParamObject& param = *sfsParams.Params();
    switch (sfsCommand.Command()) {
        case QuestCommand::Enabled: {
            // Built outside the module check, so a missing id list is rejected even while no quest
            // module is registered.
            const QuestEnabledMessage message(param);
            if (const auto quest = Push::RestModule<Rest>()) quest->OnEnabled(message.ItemIds);
            break;
        }
        case QuestCommand::Disabled: {
            const QuestDisabledMessage message(param);
            if (const auto quest = Push::RestModule<Rest>()) quest->OnDisabled(message.ItemIds);
            break;
        }
        case QuestCommand::EnabledBoost: {
            const QuestEnabledBoostMessage message(param);
            if (const auto quest = Push::RestModule<Rest>()) quest->OnEnabledBoost(message.ItemIds);
            break;
        }
        case QuestCommand::DisabledBoost: {
            const QuestDisabledBoostMessage message(param);
            if (const auto quest = Push::RestModule<Rest>()) quest->OnDisabledBoost(message.ItemIds);
            break;
        }
        case QuestCommand::Reload:
            if (const auto quest = Push::RestModule<Rest>()) quest->Reload();
            break;
        default: break;
    }
}

} // namespace Com::Ombrix::Smartfox::Quest
