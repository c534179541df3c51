/*
 * Maps the shop calls to requests on the "item" paths, leaving parsing and delivery to WSManager.
 */
#include "webservice/league/item/ItemService.h"

#include "webservice/league/item/ItemRecords.h"

#include "core/di/Container.h"
#include "platform/base/Format.h"

namespace Com::Ombrix::WebService::Item {

void ItemService::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&ItemService::_wsManager); }

void ItemService::LoadItems(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<ItemList>(), "item");
}

void ItemService::LoadRemainTime(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<ItemRemainTime>(), "item/time");
}

// The id goes in the path, so item 12 posts to "item/12" with no fields. The reply is read as an
// int, which ItemManager matches against its items.
void ItemService::Buy(int itemId, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Integer(), Base::Format("item/{0}", itemId), {}, "POST");
}

} // namespace Com::Ombrix::WebService::Item
