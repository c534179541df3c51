#include "webservice/meta/shop/ShopService.h"

#include "webservice/meta/shop/ShopItemData.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Shop {

void ShopService::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&ShopService::_wsManager); }

void ShopService::LoadItems(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<ShopItemList>(), "shop/item");
}

} // namespace Com::Ombrix::WebService::Shop
