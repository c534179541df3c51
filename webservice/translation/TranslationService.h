/*
 * Declares the translation calls over an injected WSManager, which must be in place before either
 * is used; LoadTexts serves the language source interface and Load the service's own callers.
 */
#pragma once

#include "webservice/translation/ITranslationService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Translation {

class TranslationService final : public ITranslationService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Load(const std::string& locale, int revision, WSManager::Action callback) override;
    void LoadTexts(const std::string& locale, int revision, Reply reply) override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Translation
