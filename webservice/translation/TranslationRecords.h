#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Translation {

// One text of a locale.
class Translation {
public:
    explicit Translation(const nlohmann::json& data);

    std::string Name;     // the translation key
    std::string Content;  // the text
};

// The reply of GET translation/text/{locale}: every key is required.
class TranslationList {
public:
    explicit TranslationList(const nlohmann::json& data);

    int Revision = 0;
    std::string Locale;
    // In the order the service sent them.
    std::vector<Translation> Contents;
};

// The same texts as one table under "data"; no call asks for it.
class TranslationText {
public:
    explicit TranslationText(const nlohmann::json& data);

    int Revision = 0;
    std::string Locale;
    std::map<std::string, std::string> Texts;
};

} // namespace Com::Ombrix::WebService::Translation
