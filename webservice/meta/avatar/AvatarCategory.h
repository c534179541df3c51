#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Avatar {

// A category of avatar items, with its sub-categories built the same way. Every key is required.
class AvatarCategory {
public:
    explicit AvatarCategory(const nlohmann::json& data);

    int Id = 0;
    std::string Name;
    std::string Image;
    int PosX = 0;
    // For a picture 816 units high.
    int PosY = 0;
    bool IsBody = false;
    bool IsShown = false;
    bool IsRequired = false;
    std::vector<AvatarCategory> SubCategory;
};

// The reply of GET avatar/category: its top categories, in reply order.
class AvatarCategoryList {
public:
    explicit AvatarCategoryList(const nlohmann::json& data);

    std::vector<AvatarCategory> Categories;
};

} // namespace Com::Ombrix::WebService::Avatar
