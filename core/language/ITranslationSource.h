#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Com::Ombrix::Language {

// Where the language manager's texts come from (the REST translation call). A reply carries the
// raw text of a successful answer, and nothing for a failed or refused one.
class ITranslationSource {
public:
    using Reply = std::function<void(const std::optional<std::string>& rawText)>;

    virtual ~ITranslationSource() = default;

    // The texts of the locale newer than the revision (-1 for all of them).
    virtual void LoadTexts(const std::string& locale, int revision, Reply reply) = 0;
};

} // namespace Com::Ombrix::Language
