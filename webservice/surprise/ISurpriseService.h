#pragma once

#include "webservice/core/WSManager.h"

#include <vector>

namespace Com::Ombrix::WebService::Surprise {

// The surprise-item calls of the REST service.
class ISurpriseService {
public:
    virtual ~ISurpriseService() = default;

    // The items of one category: a SurpriseItemList.
    virtual void LoadItemList(int categoryId, WSManager::Action callback) = 0;
    // Buys the item for each recipient; the reply is a text. `callback` may be empty.
    virtual void BuyItem(int itemId, const std::vector<int>& recipientIds, WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Surprise
