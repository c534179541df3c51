#pragma once

#include <string>

namespace Com::Ombrix::Language {

// A text that the language manager keeps in the current language once registered with AddEntity.
class ILocalizeText {
public:
    virtual ~ILocalizeText() = default;
    virtual std::string Key() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

} // namespace Com::Ombrix::Language
