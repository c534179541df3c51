#pragma once

#include "core/language/LanguageManager.h"
#include "core/language/TextFormat.h"

#include <any>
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

// The form check's "required" text for the field of that name key.
inline std::string RequiredText(const std::string& fieldKey) {
    return Language::TranslateFormat("FORM_VALIDATION_REQUIRED", Language::Translate(fieldKey));
}

} // namespace Com::Ombrix::View::Popup
