#pragma once

#include "platform/gui/text/TextGraphic.h"

namespace Engine::Gui {

// The UI layer's plain text: shown as written (no tags), wrapped to its rectangle from the top left.
class Text : public TextGraphic {
public:
    Text() : TextGraphic({.fontSize = 14, .richText = false}) {}
};

} // namespace Engine::Gui
