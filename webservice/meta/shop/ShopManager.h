#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/meta/shop/IShopService.h"
#include "webservice/meta/shop/ShopItemData.h"

#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <memory>
#include <vector>

namespace Com::Ombrix::WebService::Shop {

// The chip packages on sale, loaded after every sign-in.
class ShopManager final : public IWSModule, public Core::IInjectable {
public:
    // Raised with the manager as sender whenever the package load answers, whatever its code.
    Base::Event<> LoadPackageCompleteHandler;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override { LoadPackages(); }
    void Dispose() override { _packages.clear(); }

    // The packages of the last load, in reply order.
    std::vector<ShopItemData> Packages() const { return _packages; }

private:
    void LoadPackages();
    void OnLoadPackages(const Response& response);

    std::vector<ShopItemData> _packages;
    std::shared_ptr<IShopService> _service;
};

} // namespace Com::Ombrix::WebService::Shop
