#include "core/language/LanguageManager.h"

#include "core/global/GlobalManager.h"
#include "platform/engine/Debug.h"

namespace Com::Ombrix::Language {

std::string LanguageManager::Get(const std::string& key) const {
    if (key.empty() || _currentLocale.empty() || _languageData.empty()) return key;
    if (const auto found = _languageData.find(key); found != _languageData.end()) return found->second;
    Engine::Debug::LogWarning("Locale " + _currentLocale + " missing language key: " + key);
    return key;
}

void LanguageManager::Parse(const std::vector<TranslationElement>& list) {
    for (const TranslationElement& element : list) _languageData[element.name] = element.content;
}

std::string Translate(const std::string& key) {
    const auto& manager = Core::GlobalManager::languageManager();
    return manager ? manager->Get(key) : key;
}

} // namespace Com::Ombrix::Language
