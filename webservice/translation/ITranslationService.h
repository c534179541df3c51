#pragma once

#include "webservice/core/WSManager.h"

#include <string>

namespace Com::Ombrix::WebService::Translation {

// The translations call of the REST service.
class ITranslationService {
public:
    virtual ~ITranslationService() = default;

    // The texts of the locale newer than the revision (-1 for all of them): a TranslationList.
    virtual void Load(const std::string& locale, int revision, WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Translation
