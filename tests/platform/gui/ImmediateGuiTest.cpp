/*
 * Tests the immediate mode GUI, whose controls exist only while a draw callback runs. A test gives
 * the overlay a function that issues the controls, feeds clicks, wheel or text, and steps one
 * frame; the pass in that frame consumes the input. Results come back through the controls' return
 * values, caught in locals, and through the list of what was drawn last. Input therefore has to be
 * fed before the frame that should handle it.
 */
#include "platform/gui/ImmediateGui.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Testing {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Gui::GuiStyle;
using Engine::Gui::ImmediateGui;
using Engine::Gui::Rect;

// Draws whatever the test gives it.
class Overlay : public Engine::Gui::ImmediateGuiBehaviour {
public:
    // Has to be set before the first frame: calling an empty std::function throws.
    std::function<void()> draw;

protected:
    void OnGui() override { draw(); }
};

class ImmediateGuiTest : public ::testing::Test {
protected:
    ImmediateGuiTest() {
        Engine::Screen::SetResolution(800, 600, false);
        overlay = Engine::GameObject::Create("Debug")->AddComponent<Overlay>();
    }
    void Frame() { loop.Step(1.0 / 60); }
    // A wrapped label at font size 20: letters of 10, spaces of 5, lines of 25.
    static GuiStyle Style() {
        GuiStyle style = ImmediateGui::LabelStyle();
        style.fontSize = 20;
        style.alignment = Engine::Gui::TextAnchor::MiddleLeft;
        // Adds 20 to the width and 5 to the height, so a single line of 25 measures 30 high.
        style.padding = {10, 10, 2, 3};
        return style;
    }

    Engine::SteppedLoop loop;
    Overlay* overlay = nullptr;
};

TEST_F(ImmediateGuiTest, LabelsAreMeasuredByTheGlyphModelWithTheirPadding) {
    GuiStyle unwrapped = Style();
    unwrapped.wordWrap = false;
    const struct Case {
        const char* text;
        // A reference, yet the table may hold temporaries: brace initialization of an aggregate
        // extends their lifetime to that of the array.
        const GuiStyle& style;
        float width;
        Vector2 size;  // CalcSize
        float height;  // CalcHeight at the width
    } cases[] = {
        {"abc", Style(), 100, {50, 30}, 30},
        {"Show Debug(Empty)", Style(), 300, {20 + 172.5f, 30}, 30},  // w is wide, ( and ) narrow
        {"aaaa bbbb cccc dddd", Style(), 120, {20 + 175, 30}, 55},  // two lines in 100
        {"aaaa bbbb cccc dddd", Style(), 70, {20 + 175, 30}, 105},  // four in 50
        {"aaaa bbbb cccc dddd", unwrapped, 70, {20 + 175, 30}, 30},
        {"ab\ncd", Style(), 300, {40, 55}, 55},
        {"<b>x</b>", unwrapped, 300, {20 + 80, 30}, 30},  // plain text: tags as written
    };
    // The four words are 16 letters and 3 spaces, 175 wide. At width 120 the padding leaves 100:
    // two words take 85 and a third would make 130, so there are two lines, 2 * 25 + 5 = 55. At 70
    // only one word of 40 fits in the 50 left, giving four lines and 105. CalcSize ignores
    // wrapping and breaks only at a newline.
    for (const Case& c : cases) {
        EXPECT_EQ(c.style.CalcSize(c.text), c.size) << c.text;
        EXPECT_FLOAT_EQ(c.style.CalcHeight(c.text, c.width), c.height) << c.text << " at " << c.width;
    }
}

TEST_F(ImmediateGuiTest, AButtonIsPressedInThePassThatHandlesAClickOnIt) {
    bool first = false, second = false, below = false;
    overlay->draw = [&] {
        first = ImmediateGui::Button({0, 0, 200, 50}, "Play bot");
        second = ImmediateGui::Button({100, 0, 200, 50}, "Over it");
        below = ImmediateGui::Button({0, 50, 200, 50}, "Below");
    };
    ImmediateGui::FeedClick({150, 25});  // on both: the first drawn takes it
    Frame();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(below);
    // The callback assigns the results anew in each pass, so `first` falls back to false once
    // there is no click left to take.
    Frame();
    EXPECT_FALSE(first) << "a click is handled once";

    // Beyond the first button's right edge at 200, so only the second one is under the click.
    ImmediateGui::FeedClick({250, 25});
    Frame();
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);

    ImmediateGui::FeedClick({50, 75});
    overlay->SetEnabled(false);
    Frame();
    EXPECT_TRUE(ImmediateGui::LastDrawn().empty());
    overlay->SetEnabled(true);
    Frame();
    EXPECT_FALSE(below) << "the click went to the pass that drew nothing";
}

TEST_F(ImmediateGuiTest, TheDrawnControlsKeepTheirStyleAndTheColourOfTheirMoment) {
    auto background = std::make_shared<Engine::Texture>(2, 2);
    GuiStyle style = Style();
    style.background = background;
    Color colourAfter;
    overlay->draw = [&] {
        ImmediateGui::Label({0, 20, 750, 580}, "  [0]: line\n", style);
        const Color previous = ImmediateGui::Color();
        ImmediateGui::SetColor({1, 0, 0, 1});
        ImmediateGui::Label({700, 0, 100, 20}, "FPS: 60.00", style);
        ImmediateGui::SetColor(previous);
        colourAfter = ImmediateGui::Color();
    };
    // Set outside a pass, so it must not colour the first label, which is expected white.
    ImmediateGui::SetColor({0, 0, 1, 1});  // each pass starts white
    Frame();
    const auto& drawn = ImmediateGui::LastDrawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].kind, ImmediateGui::Kind::Label);
    EXPECT_EQ(drawn[0].text, "  [0]: line\n");
    EXPECT_EQ(drawn[0].position, (Rect{0, 20, 750, 580}));
    EXPECT_EQ(drawn[0].style.background, background);
    EXPECT_EQ(drawn[0].style.alignment, Engine::Gui::TextAnchor::MiddleLeft);
    EXPECT_EQ(drawn[0].color, Color::White());
    // Each drawn entry keeps the colour in force when its control was issued; setting the colour
    // back afterwards does not repaint it.
    EXPECT_EQ(drawn[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(colourAfter, Color::White());
}

TEST_F(ImmediateGuiTest, AScrollAreaShiftsAndClipsItsContentAndScrollsWithinIt) {
    // 300 high content in a 100 high area: at most 200 down.
    Vector2 scroll;
    bool pressed = false;
    overlay->draw = [&] {
        // The view takes the offset and returns the updated one, so the caller has to carry it
        // from pass to pass. The content starts at y 50, so the row at 150 lies 100 into it and is
        // drawn at 100 + 100 - scroll.
        scroll = ImmediateGui::BeginScrollView({0, 100, 200, 100}, scroll, {0, 50, 150, 300}, false, true);
        pressed = ImmediateGui::Button({0, 150, 200, 30}, "Row 4");  // 100 into the content, under the bar at its end
        ImmediateGui::EndScrollView();
    };
    Frame();
    const auto& drawn = ImmediateGui::LastDrawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_TRUE(drawn[0].verticalBar);
    EXPECT_FALSE(drawn[0].horizontalBar);
    EXPECT_EQ(drawn[1].position, (Rect{0, 200, 200, 30})) << "below the visible part";

    // Inside the button's rectangle (200 to 230) but outside the area, which ends at 200.
    ImmediateGui::FeedClick({10, 210});
    Frame();
    EXPECT_FALSE(pressed) << "clipped away";

    // The offset carries over from case to case, so their order matters. 500 more is held at the
    // limit of 200, which puts the row at 0 to 30, above the area; -1000 is held at 0 and puts it
    // back below.
    const struct Case {
        float wheel;
        float scrolled;
        Vector2 click;
        bool pressed;
    } cases[] = {
        {60, 60, {10, 145}, true},  // the row now at 140 .. 170
        {0, 60, {190, 145}, false},  // on the bar
        {500, 200, {10, 105}, false},
        {-1000, 0, {10, 205}, false},
    };
    for (const Case& c : cases) {
        // Wheel and click go into separate frames, so the click meets the row where the scrolling
        // has already put it.
        ImmediateGui::FeedScroll({100, 150}, c.wheel);
        Frame();
        EXPECT_FLOAT_EQ(scroll.y, c.scrolled) << c.wheel;
        ImmediateGui::FeedClick(c.click);
        Frame();
        EXPECT_EQ(pressed, c.pressed) << c.wheel;
    }
}

TEST_F(ImmediateGuiTest, ATextFieldTakesTypingWhileFocusedUpToItsLength) {
    std::string message = " message";
    overlay->draw = [&] {
        message = ImmediateGui::TextField({10, 60, 200, 50}, message, 25);
        ImmediateGui::Button({210, 60, 50, 50}, "Send");
    };
    // Text typed without focus is dropped, not kept: "lost" does not turn up once the field is
    // focused.
    ImmediateGui::FeedText("lost");
    Frame();
    EXPECT_EQ(message, " message") << "nothing is focused yet";

    ImmediateGui::FeedClick({20, 70});
    // Fed together with the click, and still accepted, so the focus is taken before the text
    // within one pass.
    ImmediateGui::FeedText(" for é");
    Frame();
    EXPECT_EQ(message, " message for é");

    // 24 units, then an emoji of two that the limit of 25 cuts through: it goes whole.
    ImmediateGui::FeedText(" the table\xF0\x9F\x98\x80!");
    Frame();
    // The 14 units so far and the 10 of " the table" make 24. The emoji would make 26, so it is
    // left out, and the "!" after it is dropped too although it would fit.
    EXPECT_EQ(message, " message for é the table");
    EXPECT_EQ(ImmediateGui::LastDrawn()[0].text, message);

    // The field is drawn before the button, yet it must already refuse the text of this same pass.
    ImmediateGui::FeedClick({220, 70});  // the button takes the click, and the focus goes
    ImmediateGui::FeedText("x");
    Frame();
    EXPECT_EQ(message, " message for é the table");
}

} // namespace
} // namespace Testing
