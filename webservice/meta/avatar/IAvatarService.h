#pragma once

#include "webservice/core/WSManager.h"

#include <any>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Avatar {

// The avatar calls of the REST service. Each makes one call and hands every parsed reply, whatever
// its code, to its callback; the data named is there on code 200. Lists of ids and colours travel
// as one field, joined by ",".
class IAvatarService {
public:
    virtual ~IAvatarService() = default;

    // An AvatarBotList.
    virtual void LoadBotAvatar(WSManager::Action callback) = 0;
    // An AvatarPlayerList.
    virtual void GetAvatarImages(const std::vector<int>& accountIds, WSManager::Action callback) = 0;
    // The category tree of a gender: an AvatarCategoryList.
    virtual void GetCategories(int gender, WSManager::Action callback) = 0;
    // An AvatarItemList; `orderBy` is an AvatarManager::AvatarOrderBy value.
    virtual void GetItems(int categoryId, int orderBy, int gender, WSManager::Action callback) = 0;
    // A text.
    virtual void Buy(int gender, const std::vector<int>& itemIds, WSManager::Action callback) = 0;
    // A text; `boughtItems` comes back as the reply's forward data. `colors` runs parallel to
    // `itemIds`, so an item without a colour leaves an empty entry.
    virtual void Build(std::any boughtItems, int gender, const std::vector<int>& itemIds,
                       const std::vector<std::string>& colors, WSManager::Action callback) = 0;
    // An AvatarBoughtItemList.
    virtual void GetBoughtItems(int gender, WSManager::Action callback) = 0;
    // The gender of the built avatar: an int.
    virtual void GetGender(WSManager::Action callback) = 0;
    // An AvatarStatistic.
    virtual void LoadStatistic(WSManager::Action callback) = 0;
    // An AvatarDefaultList.
    virtual void GetDefaultAvatar(WSManager::Action callback) = 0;
    // A text.
    virtual void SetDefaultAvatar(int avatarId, WSManager::Action callback) = 0;
    // An AvatarAccount.
    virtual void LoadAvatar(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Avatar
