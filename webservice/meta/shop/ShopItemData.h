#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Shop {

// One chip package sold for real money. Every key is required.
class ShopItemData {
public:
    explicit ShopItemData(const nlohmann::json& data);

    int Id = 0;
    int Credit = 0;
    float Price = 0;
    std::string Currency;
    std::string Image;
    std::string Link;
    // The store's product id.
    std::string PackageId;
};

// The reply of GET shop/item: its "data" array, in reply order.
class ShopItemList {
public:
    explicit ShopItemList(const nlohmann::json& data);

    std::vector<ShopItemData> Items;
};

} // namespace Com::Ombrix::WebService::Shop
