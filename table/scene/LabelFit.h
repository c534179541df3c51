#pragma once

namespace Engine::Gui {
class RichTextLabel;
}

namespace Com::Ombrix::View::Prefab {

// Keeps the label's text on one line inside its box: a text wider than the box is drawn smaller than
// `fontSize`, as far as it must be, instead of wrapping onto what lies under the box.
void FitOneLine(Engine::Gui::RichTextLabel& label, float fontSize);

} // namespace Com::Ombrix::View::Prefab
