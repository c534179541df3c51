/*
 * Holds a text with its settings and answers questions of size, caret and content through a
 * TextLayout built for that call, so nothing is cached and a repeated call parses again. SetText
 * marks the graphic dirty only when the content differs.
 */
#include "platform/gui/text/TextGraphic.h"

#include "platform/gui/RectTransform.h"

namespace Engine::Gui {

void TextGraphic::SetText(std::string text) {
    if (_text == text) return;
    _text = std::move(text);
    SetAllDirty();
}

void TextGraphic::SetPlainText(std::string_view text) {
    SetText(_settings.richText ? EscapeRichText(text) : std::string(text));
}

float TextGraphic::PreferredWidth() const { return TextLayout(_text, _settings).PreferredWidth(); }

float TextGraphic::PreferredHeight() const {
    const RectTransform* rect = GetRectTransform();
    // Without a rectangle the width is 0, and with word wrap the lines then break as early as
    // BreakLines allows.
    return TextLayout(_text, _settings).PreferredValues(rect ? rect->Width() : 0).y;
}

Vector2 TextGraphic::NeededSize() const {
    const RectTransform* rect = GetRectTransform();
    return TextLayout(_text, _settings).PreferredValues(rect ? rect->Width() : 0);
}

TextInfo TextGraphic::DrawnText() const {
    const RectTransform* rect = GetRectTransform();
    return TextLayout(_text, _settings).Arrange(rect ? rect->GetRect() : Rect{}, Color(), nullptr);
}

CaretPlace TextGraphic::CaretAt(std::size_t index) const {
    const RectTransform* rect = GetRectTransform();
    return TextLayout(_text, _settings).CaretAt(index, rect ? rect->GetRect() : Rect{});
}

std::string TextGraphic::ShownText() const { return TextLayout(_text, _settings).ParsedText(); }

} // namespace Engine::Gui
