/*
 * Turns loosely typed popup data into display text, and binds a label to a language key through
 * the caption helper.
 */
#include "screens/lobby/popup/PopupText.h"

#include "ui/text/LocalizeTexts.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/text/RichTextLabel.h"

#include <cstdint>
#include <fmt/format.h>

namespace Com::Ombrix::View::Popup {

// The pointer form of any_cast matches the exact stored type and yields null otherwise, so an
// unsigned or float value falls through every test to the empty result.
std::string AsText(const std::any& value) {
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* chars = std::any_cast<const char*>(&value)) return *chars ? *chars : "";
    if (const auto* number = std::any_cast<int>(&value)) return std::to_string(*number);
    if (const auto* number = std::any_cast<std::int64_t>(&value)) return std::to_string(*number);
    if (const auto* number = std::any_cast<double>(&value)) return fmt::format("{}", *number);
    if (const auto* flag = std::any_cast<bool>(&value)) return *flag ? "True" : "False";
    return {};
}

Engine::Gui::RichTextLabel* Localized(Engine::Gui::RichTextLabel* label, const std::string& key) {
    Component::Localize::SetCaption(label, Component::Localize::Caption::Key(key));
    return label;
}

} // namespace Com::Ombrix::View::Popup
