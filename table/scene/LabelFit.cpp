#include "table/scene/LabelFit.h"

#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"

#include <cmath>

namespace Com::Ombrix::View::Prefab {

void FitOneLine(Engine::Gui::RichTextLabel& label, float fontSize) {
    label.SetWordWrap(false);
    label.SetFontSize(fontSize);
    const Engine::Gui::RectTransform* rect = label.GetRectTransform();
    const float room = rect ? rect->Width() : 0;
    const float wide = label.PreferredWidth();
    if (room <= 0 || wide <= room) return;
    // Glyphs narrow about in proportion to the size; the last steps make sure of it.
    float size = std::floor(fontSize * room / wide);
    label.SetFontSize(size);
    while (size > 1 && label.PreferredWidth() > room) label.SetFontSize(--size);
}

} // namespace Com::Ombrix::View::Prefab
