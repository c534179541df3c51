#pragma once

#include "core/language/LanguageManager.h"
#include "platform/base/Format.h"
#include "platform/engine/Debug.h"

#include <any>
#include <exception>
#include <string>

namespace Engine::Gui {
class RichTextLabel;
}

namespace Com::Ombrix::View::Popup {

// A label of a builder that follows the language: its key's text now and at every change.
Engine::Gui::RichTextLabel* Localized(Engine::Gui::RichTextLabel* label, const std::string& key);

// A value of a popup's data table as the text it shows: texts as they stand, numbers and flags
// written out, anything else empty.
std::string AsText(const std::any& value);

// A translated composite format filled in; a translation whose placeholders do not fit shows as it
// stands, since the texts are server data.
template <class... A> std::string Formatted(const std::string& key, const A&... args) {
    const std::string format = Language::Translate(key);
    try {
        return Base::Format(format, args...);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning("Unusable format for " + key + ": " + e.what());
        return format;
    }
}

// The form check's "required" text for the field of that name key.
inline std::string RequiredText(const std::string& fieldKey) {
    return Formatted("FORM_VALIDATION_REQUIRED", Language::Translate(fieldKey));
}

} // namespace Com::Ombrix::View::Popup
