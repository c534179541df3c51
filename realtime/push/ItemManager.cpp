/*
 * Answers an item update notice by having the REST item module load its list again; the notice's
 * parameters are never read.
 */
#include "realtime/push/ItemManager.h"

#include "realtime/push/PushRead.h"
#include "webservice/league/item/ItemManager.h"

namespace Com::Ombrix::Smartfox::Item {

void ItemManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams&) {
    if (sfsCommand.Command() != ItemCommand::Update) return;
    if (const auto items = Push::RestModule<WebService::Item::ItemManager>()) items->LoadItems();
}

} // namespace Com::Ombrix::Smartfox::Item
