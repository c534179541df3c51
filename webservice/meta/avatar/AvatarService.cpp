/*
 * Turns avatar calls into requests on the shared WSManager. A method picks a path, the type the
 * reply's data is parsed as and, where the call needs them, form fields, an HTTP method and
 * forward data, then hands the callback on. Replies go straight to that callback, so nothing is
 * kept between calls and they do not depend on each other's order. The container has to fill
 * _wsManager before the first call, because every request goes through it.
 */
#include "webservice/meta/avatar/AvatarService.h"

#include "webservice/meta/avatar/AvatarCategory.h"
#include "webservice/meta/avatar/AvatarRecords.h"

#include "core/di/Container.h"
#include "core/utils/ArrayUtils.h"

#include <string>

namespace Com::Ombrix::WebService::Avatar {

using Utils::ArrayUtils;

// Names the member the container has to fill; the service has no other dependency.
void AvatarService::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&AvatarService::_wsManager); }

void AvatarService::LoadBotAvatar(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<AvatarBotList>(), "avatar/default/bot");
}

void AvatarService::GetAvatarImages(const std::vector<int>& accountIds, WSManager::Action callback) {
    RequestData fields;
    // The accounts travel as one text field: ids 3 and 8 become "3,8".
    fields.AddField("accountIds", ArrayUtils::Join(accountIds, ','));
    _wsManager->Load(std::move(callback), ContentType::Of<AvatarPlayerList>(), "avatar", std::move(fields));
}

void AvatarService::GetCategories(int gender, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("gender", gender);
    _wsManager->Load(std::move(callback), ContentType::Of<AvatarCategoryList>(), "avatar/category", std::move(fields));
}

void AvatarService::GetItems(int categoryId, int orderBy, int gender, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("gender", gender);
    fields.AddField("orderBy", orderBy);
    // The category is part of the path, so 12 asks for "avatar/item/12", while gender and order go
    // as fields.
    _wsManager->Load(std::move(callback), ContentType::Of<AvatarItemList>(), "avatar/item/" + std::to_string(categoryId),
                     std::move(fields));
}

void AvatarService::Buy(int gender, const std::vector<int>& itemIds, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("gender", gender);
    fields.AddField("itemIds", ArrayUtils::Join(itemIds, ','));
    // Sends ids only, without colours. The reply is taken as plain text, so making sense of it is
    // left to the callback.
    _wsManager->Load(std::move(callback), ContentType::Text(), "avatar/buy", std::move(fields), "POST");
}

void AvatarService::Build(std::any boughtItems, int gender, const std::vector<int>& itemIds,
                          const std::vector<std::string>& colors, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("gender", gender);
    fields.AddField("itemIds", ArrayUtils::Join(itemIds, ','));
    // Entries pair up with itemIds by position: items 4 and 9 with colours "" and "red" go out as
    // "4,9" and ",red". Dropping the empty entry would give red to item 4.
    fields.AddField("colors", ArrayUtils::Join(colors, ','));
    // boughtItems is not a field of the request; it rides along as forward data for the callback
    // to pick up.
    _wsManager->Load(std::move(callback), ContentType::Text(), "avatar/build", std::move(fields), "PUT",
                     ForwardData(std::move(boughtItems)));
}

void AvatarService::GetBoughtItems(int gender, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("gender", gender);
    _wsManager->Load(std::move(callback), ContentType::Of<AvatarBoughtItemList>(), "avatar/bought", std::move(fields));
}

void AvatarService::GetGender(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Integer(), "avatar/gender");
}

void AvatarService::LoadStatistic(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<AvatarStatistic>(), "avatar/stats");
}

void AvatarService::GetDefaultAvatar(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<AvatarDefaultList>(), "avatar/default");
}

void AvatarService::SetDefaultAvatar(int avatarId, WSManager::Action callback) {
    // The empty braces stand for "no fields" and are needed to reach the method argument behind
    // them. The id goes in the path: 7 gives "avatar/default/7".
    _wsManager->Load(std::move(callback), ContentType::Text(), "avatar/default/" + std::to_string(avatarId), {}, "PUT");
}

void AvatarService::LoadAvatar(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<AvatarAccount>(), "avatar/me");
}

} // namespace Com::Ombrix::WebService::Avatar
