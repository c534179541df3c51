#pragma once

#include "webservice/core/WSManager.h"

namespace Com::Ombrix::WebService::Gift {

// The gift calls; each hands the parsed reply to its callback, which may be empty.
class IGiftService {
public:
    virtual ~IGiftService() = default;

    // The reply's data is text.
    virtual void SendGift(int accountId, WSManager::Action callback) = 0;
    virtual void ReceiveGift(int accountId, WSManager::Action callback) = 0;
    // A GiftInfo.
    virtual void Load(WSManager::Action callback) = 0;
    // A GiftStatistic.
    virtual void LoadStatistic(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Gift
