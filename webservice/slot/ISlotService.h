#pragma once

#include "webservice/core/WSManager.h"

namespace Com::Ombrix::WebService::Slot {

// The slot-machine calls; each hands the parsed reply to its callback.
class ISlotService {
public:
    virtual ~ISlotService() = default;

    // A SlotItem.
    virtual void LoadConfig(WSManager::Action callback) = 0;
    // An int: the jackpot.
    virtual void GetJackpot(WSManager::Action callback) = 0;
    // A SlotResult: one spin at that price.
    virtual void Buy(int price, WSManager::Action callback) = 0;
    // A SlotStats.
    virtual void LoadStats(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Slot
