#pragma once

#include "webservice/core/WSManager.h"

namespace Com::Ombrix::WebService::Avatar {

// The avatar calls of the REST service.
class IAvatarService {
public:
    virtual ~IAvatarService() = default;

    // The category tree of a gender: an AvatarCategoryList.
    virtual void GetCategories(int gender, WSManager::Action callback) = 0;
    // The gender of the built avatar: an int.
    virtual void GetGender(WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Avatar
