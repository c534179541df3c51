#include "webservice/meta/shop/ShopManager.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Shop {

void ShopManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&ShopManager::_service); }

void ShopManager::LoadPackages() {
    _packages.clear();
    _service->LoadItems([this](const Response& r) { OnLoadPackages(r); });
}

void ShopManager::OnLoadPackages(const Response& response) {
    if (const auto* list = response.DataAs<ShopItemList>(); response.Code == ResponseCode::Ok && list)
        _packages.insert(_packages.end(), list->Items.begin(), list->Items.end());
    LoadPackageCompleteHandler.Raise(this);
}

} // namespace Com::Ombrix::WebService::Shop
