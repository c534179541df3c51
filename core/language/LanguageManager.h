#pragma once

#include "platform/base/Event.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Com::Ombrix::Language {

// One entry of a locale's translation list.
struct TranslationElement {
    std::string name;     // the key
    std::string content;  // the text
};

// The texts of the current locale by translation key. The translation service, its cache and the
// registered text components come with the screens that need them; this holds the table, answers
// lookups and announces a change of language.
class LanguageManager {
public:
    explicit LanguageManager(std::string currentLocale = {}) : _currentLocale(std::move(currentLocale)) {}

    // The key itself when it is empty, when no locale or no table is loaded, or when the table lacks
    // it (the last case is logged as a warning).
    std::string Get(const std::string& key) const;
    const std::string& CurrentLocale() const { return _currentLocale; }

    // Sets each listed key to its text, in order; keys not listed keep theirs.
    void Parse(const std::vector<TranslationElement>& list);

    // Raised after a locale's texts have been applied.
    Base::Event<> ChangeLanguageHandler;

private:
    std::string _currentLocale;
    std::unordered_map<std::string, std::string> _languageData;
};

// The current locale's text of the key through GlobalManager::languageManager(); the key itself
// until start-up has made the manager.
std::string Translate(const std::string& key);

} // namespace Com::Ombrix::Language
