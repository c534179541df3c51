#include "webservice/meta/avatar/AvatarService.h"

#include "webservice/meta/avatar/AvatarCategory.h"

#include "core/di/Container.h"

namespace Com::Ombrix::WebService::Avatar {

void AvatarService::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&AvatarService::_wsManager); }

void AvatarService::GetCategories(int gender, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("gender", gender);
    _wsManager->Load(std::move(callback), ContentType::Of<AvatarCategoryList>(), "avatar/category", std::move(fields));
}

void AvatarService::GetGender(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Integer(), "avatar/gender");
}

} // namespace Com::Ombrix::WebService::Avatar
