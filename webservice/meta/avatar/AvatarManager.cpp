#include "webservice/meta/avatar/AvatarManager.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Avatar {

void AvatarManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&AvatarManager::_service); }

void AvatarManager::LoadGender() {
    _service->GetGender([this](const Response& r) { OnLoadGender(r); });
}

void AvatarManager::OnLoadGender(const Response& response) {
    const auto* gender = response.DataAs<int>();
    if (response.Code != ResponseCode::Ok || !gender) return;
    SetGender(*gender);
}

void AvatarManager::SetGender(int gender) {
    _gender = gender;
    LoadAvatarCategories(gender);
}

void AvatarManager::LoadAvatarCategories(int gender) {
    _service->GetCategories(gender, [this](const Response& r) { OnLoadCategories(r); });
}

void AvatarManager::OnLoadCategories(const Response& response) {
    if (const auto* list = response.DataAs<AvatarCategoryList>(); response.Code == ResponseCode::Ok && list)
        ListAvatarCategories = list->Categories;
    UpdateCategoriesHandler.Raise(this);
}

} // namespace Com::Ombrix::WebService::Avatar
