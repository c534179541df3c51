#include "webservice/surprise/SurpriseManager.h"

#include "core/di/Container.h"

#include <algorithm>

namespace Com::Ombrix::WebService::Surprise {

void SurpriseManager::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&SurpriseManager::_service);
}

void SurpriseManager::Dispose() {
    _categoryId = -1;
    _surpriseItems.clear();
}

const std::vector<Surprise>* SurpriseManager::LoadSurprise(int categoryId) {
    if (categoryId == _categoryId) return &_surpriseItems;
    _categoryId = categoryId;
    // The held items belong to the category before: kept, they would be shown and sold as this one's.
    _surpriseItems.clear();
    _service->LoadItemList(categoryId, [this, categoryId](const Response& r) { OnItemListLoaded(categoryId, r); });
    return nullptr;
}

const Surprise* SurpriseManager::FindItem(int itemId) const {
    const auto found = std::find_if(_surpriseItems.begin(), _surpriseItems.end(),
                                    [itemId](const Surprise& item) { return item.Id == itemId; });
    return found == _surpriseItems.end() ? nullptr : &*found;
}

void SurpriseManager::Buy(int itemId, const std::vector<int>& recipientIds) {
    if (!FindItem(itemId)) return;
    _service->BuyItem(itemId, recipientIds, {});
}

void SurpriseManager::ReceiveItem(int sendUserId, int itemId, std::optional<std::vector<int>> recipientIds) {
    SendSurpriseHandler.Raise(this, SendSurpriseEventArgs{sendUserId, itemId, std::move(recipientIds)});
}

void SurpriseManager::OnItemListLoaded(int categoryId, const Response& response) {
    // The table moved on to another category while this one was asked for: its items are not the
    // current category's, and storing them under it would show and sell the wrong items.
    if (categoryId != _categoryId) return;
    const auto* list = response.DataAs<SurpriseItemList>();
    if (response.Code != ResponseCode::Ok || !list) return;
    _surpriseItems = list->Surprises;
    LoadSurpriseItemsHandler.Raise(this, LoadSurpriseCompleteArgs{_categoryId, _surpriseItems});
}

} // namespace Com::Ombrix::WebService::Surprise
