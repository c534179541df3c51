#pragma once

#include "webservice/core/WSManager.h"

namespace Com::Ombrix::WebService::Shop {

// The chip-shop calls of the REST service.
class IShopService {
public:
    virtual ~IShopService() = default;

    // The packages on sale: a ShopItemList.
    virtual void LoadItems(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Shop
