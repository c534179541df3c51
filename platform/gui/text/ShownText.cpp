/*
 * Finds the first enabled text component on an object and returns its text with the markup
 * removed.
 */
#include "platform/gui/text/ShownText.h"

#include "platform/gui/text/TextGraphic.h"

namespace Engine::Gui {

std::optional<std::string> ShownText(const GameObject& object) {
    for (const TextGraphic* text : object.GetComponents<TextGraphic>())
        if (text->Enabled()) return text->ShownText();
    return std::nullopt;
}

} // namespace Engine::Gui
