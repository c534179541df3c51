#include "webservice/meta/avatar/AvatarCategory.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::Avatar {
namespace {

// The avatar records take a non-zero number for true as well.
bool Flag(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found != object.end() && found->is_number()) return found->get<double>() != 0;
    return JsonRecord::Bool(object, key);
}

std::vector<AvatarCategory> CategoryList(const nlohmann::json& data, const char* key) {
    if (!data.is_array()) throw Base::RecordError::WrongKind(key, "a list");
    return {data.begin(), data.end()};
}

} // namespace

AvatarCategory::AvatarCategory(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Id = JsonRecord::Int(object, "id");
    Name = JsonRecord::Text(object, "name");
    Image = JsonRecord::Text(object, "image");
    PosX = JsonRecord::Int(object, "posX");
    PosY = JsonRecord::Int(object, "posY");
    IsBody = Flag(object, "isBody");
    IsShown = Flag(object, "isShown");
    IsRequired = Flag(object, "isRequired");
    const auto sub = object.find("subCategories");
    if (sub == object.end()) throw Base::RecordError::MissingKey("subCategories");
    SubCategory = CategoryList(*sub, "subCategories");
}

AvatarCategoryList::AvatarCategoryList(const nlohmann::json& data) : Categories(CategoryList(data, "data")) {}

} // namespace Com::Ombrix::WebService::Avatar
