#pragma once

#include "core/language/ITranslationSource.h"
#include "webservice/core/WSManager.h"

#include <string>

namespace Com::Ombrix::WebService::Translation {

// The translations call of the REST service; as the language manager's source, a reply's raw text
// reaches it only for a 200 answer.
class ITranslationService : public Language::ITranslationSource {
public:

    // The texts of the locale newer than the revision (-1 for all of them): a TranslationList.
    virtual void Load(const std::string& locale, int revision, WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Translation
