#pragma once

#include "webservice/core/WSManager.h"

namespace Com::Ombrix::WebService::News {

// The news calls; each hands the parsed reply to its callback, which may be empty.
class INewsService {
public:
    virtual ~INewsService() = default;

    // A NewsList.
    virtual void Load(WSManager::Action callback) = 0;
    // Text.
    virtual void Read(int itemId, WSManager::Action callback) = 0;
    // One News.
    virtual void Load(int itemId, WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::News
