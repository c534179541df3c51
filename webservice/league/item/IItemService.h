#pragma once

#include "webservice/core/WSManager.h"

namespace Com::Ombrix::WebService::Item {

// The ruby shop's calls; each hands the parsed reply to its callback.
class IItemService {
public:
    virtual ~IItemService() = default;

    // An ItemList.
    virtual void LoadItems(WSManager::Action callback) = 0;
    // An ItemRemainTime.
    virtual void LoadRemainTime(WSManager::Action callback) = 0;
    // An int: the id of the item bought.
    virtual void Buy(int itemId, WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Item
