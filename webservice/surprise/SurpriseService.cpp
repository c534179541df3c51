/*
 * Turns the surprise calls into REST requests: a category's items come back as a parsed list, a
 * purchase as text.
 */
#include "webservice/surprise/SurpriseService.h"

#include "webservice/surprise/Surprise.h"

#include "core/di/Container.h"
#include "core/utils/ArrayUtils.h"

#include <string>

namespace Com::Ombrix::WebService::Surprise {

void SurpriseService::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&SurpriseService::_wsManager);
}

// The number in this path is a category id, whereas BuyItem puts an item id in the same place.
void SurpriseService::LoadItemList(int categoryId, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<SurpriseItemList>(),
                     "surprise/item/" + std::to_string(categoryId));
}

// Buying item 7 for players 3 and 8 posts "3,8" as recipientIds to "surprise/item/7/buy".
void SurpriseService::BuyItem(int itemId, const std::vector<int>& recipientIds, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("recipientIds", Utils::ArrayUtils::Join(recipientIds, ','));
    _wsManager->Load(std::move(callback), ContentType::Text(), "surprise/item/" + std::to_string(itemId) + "/buy",
                     std::move(fields), "POST");
}

} // namespace Com::Ombrix::WebService::Surprise
