#pragma once

#include "platform/gui/Graphic.h"
#include "platform/gui/Layout.h"
#include "platform/gui/text/Font.h"
#include "platform/gui/text/TextLayout.h"

#include <string>
#include <string_view>

namespace Engine::Gui {

// What every text has: its content, font and size, laid out by TextLayout in its rectangle, and
// the preferred size a layout reads (the width unwrapped, the height at the current width).
class TextGraphic : public Graphic, public ILayoutElement {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    // Shows `text` as written, tags and all: how a name or message from a server or another
    // player reaches any label. (A template of our own that takes such a name escapes the name
    // alone, with EscapeRichText.)
    void SetPlainText(std::string_view text);
    const FontPtr& Font() const { return _font; }
    void SetFont(FontPtr font) { _font = std::move(font); }
    float FontSize() const { return _settings.fontSize; }
    void SetFontSize(float size) { Change(_settings.fontSize, size); }

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    // The widest line and the height of the text laid out at its rectangle's width: what its
    // rectangle needs to hold it whole.
    Vector2 NeededSize() const;
    // The text as a player reads it: its markup removed.
    std::string ShownText() const;
    // The characters as drawn, in the rectangle's local space.
    virtual TextInfo DrawnText() const;
    // Where a caret before code point `index` of the text stands in the rectangle (see
    // TextLayout::CaretAt).
    CaretPlace CaretAt(std::size_t index) const;

protected:
    explicit TextGraphic(const TextSettings& settings) : _settings(settings) {}

    const TextSettings& Settings() const { return _settings; }
    TextSettings& Settings() { return _settings; }
    // Sets a setting and, when it changed, asks for a new layout and mesh.
    template <class T> void Change(T& setting, T value) {
        if (setting == value) return;
        setting = value;
        SetAllDirty();
    }

private:
    std::string _text;
    FontPtr _font;
    TextSettings _settings;
};

} // namespace Engine::Gui
