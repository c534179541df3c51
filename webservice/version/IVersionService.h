#pragma once

#include "webservice/core/WSManager.h"

namespace Com::Ombrix::WebService::Version {

// The version call of the REST service.
class IVersionService {
public:
    virtual ~IVersionService() = default;

    // The versions allowed for a store: a VersionInfo.
    virtual void Load(int store, WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Version
