/*
 * Builds the tree of avatar categories from JSON, each constructor call parsing its own
 * sub-categories in turn.
 */
#include "webservice/meta/avatar/AvatarCategory.h"

#include "webservice/meta/avatar/AvatarJson.h"

namespace Com::Ombrix::WebService::Avatar {

AvatarCategory::AvatarCategory(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Id = JsonRecord::Int(object, "id");
    Name = JsonRecord::Text(object, "name");
    Image = JsonRecord::Text(object, "image");
    PosX = JsonRecord::Int(object, "posX");
    PosY = JsonRecord::Int(object, "posY");
    IsBody = Detail::Flag(object, "isBody");
    IsShown = Detail::Flag(object, "isShown");
    IsRequired = Detail::Flag(object, "isRequired");
    // The recursion ends at an empty array; a leaf still has to send the key, as a missing one
    // throws.
    SubCategory = Detail::RecordList<AvatarCategory>(Detail::Required(object, "subCategories"), "subCategories");
}

AvatarCategoryList::AvatarCategoryList(const nlohmann::json& data)
    : Categories(Detail::RecordList<AvatarCategory>(data, "data")) {}

} // namespace Com::Ombrix::WebService::Avatar
