#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectTransform.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Gui {

// How an immediate-mode control lays out and measures its text, by the glyph model of TextLayout
// (plain text: tags show as written).
struct GuiStyle {
    int fontSize = 14;
    bool wordWrap = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    RectOffset padding;
    std::shared_ptr<Texture> background = nullptr;  // drawn behind the text; none when null

    // The text on its own lines (never wrapped), padding included.
    Vector2 CalcSize(std::string_view text) const;
    // The height of the text laid out at `width` (wrapped there with word wrap), padding included.
    float CalcHeight(std::string_view text, float width) const;
};

// A behaviour that draws with ImmediateGui: its OnGui runs once a frame, after the late updates,
// while it is active and enabled. Derived OnEnable/OnDisable must call these.
class ImmediateGuiBehaviour : public Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnGui() = 0;

private:
    friend class ImmediateGui;
};

// The immediate-mode interface for debug overlays. Positions are screen pixels from the top-left
// corner, y downwards. Each frame's pass draws anew: the controls drawn are kept until the next pass
// (so a test can read them), and the input fed since the last pass is handled by it: a click goes
// to the first button or text field drawn under it, typed text to the focused text field, the wheel
// to the first scroll area drawn under it. The draw colour starts each pass white.
class ImmediateGui {
public:
    enum class Kind { Label, Button, TextField, ScrollView };

    struct Drawn {
        Kind kind;
        Rect position;  // on the screen, after the offsets of the scroll areas around it
        std::string text;
        GuiStyle style;
        Engine::Color color;
        // Of a scroll area: its content rectangle, its scroll position and the bars it shows.
        Rect content{};
        Vector2 scrollPosition{};
        bool horizontalBar = false, verticalBar = false;
    };

    // The width of a scroll area's bar, taken from its visible part.
    static constexpr float ScrollbarThickness = 15;

    static const GuiStyle& LabelStyle();
    static const GuiStyle& ButtonStyle();
    static const GuiStyle& TextFieldStyle();

    static void Label(Rect position, std::string_view text, const GuiStyle& style = LabelStyle());
    // True in the pass that handles a click on it.
    static bool Button(Rect position, std::string_view text, const GuiStyle& style = ButtonStyle());
    // The text, with what was typed into it while focused (a click on it focuses it, a click
    // elsewhere takes the focus away), cut to `maxLength` UTF-16 units (uncut when negative).
    static std::string TextField(Rect position, std::string text, int maxLength, const GuiStyle& style = TextFieldStyle());
    // Controls drawn until EndScrollView are placed in `content` coordinates, shifted by the
    // scroll position and clipped to the visible part of `position`; a bar shows when asked or
    // when the content does not fit across it. Returns the scroll position, moved by the wheel and
    // kept within the content.
    static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect content, bool alwaysShowHorizontal,
                                   bool alwaysShowVertical);
    static void EndScrollView();

    static Engine::Color Color();
    static void SetColor(Engine::Color color);

    // What the last pass drew, in drawing order.
    static const std::vector<Drawn>& LastDrawn();

    // Input for the next pass, in the same coordinates; a positive wheel delta scrolls down.
    static void FeedClick(Vector2 point);
    static void FeedText(std::string text);
    static void FeedScroll(Vector2 point, float delta);

private:
    friend class ImmediateGuiBehaviour;
    static void Add(ImmediateGuiBehaviour& client);
    static void Remove(ImmediateGuiBehaviour& client);
    static void RunPass();
};

} // namespace Engine::Gui
