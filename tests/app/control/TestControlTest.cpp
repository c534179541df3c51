/*
 * Drives the control's answer to "ui" with small hand-made scenes and reads the JSON back. The
 * fixture opens the control on a socket file; a test places boxes under the canvas, then calls
 * Answer, which runs a frame and parses the reply, and Entry finds an object in it by path. One
 * test checks sizes, pictures and parents, the other what lies under another image or outside a
 * mask. The expected numbers rest on a screen of 800 by 600 with positions counted from its bottom
 * left.
 */
#include "app/TestControl.h"

#include "platform/engine/Texture.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectMask2D.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/text/Text.h"
#include "tests/platform/gui/GuiScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Testing {
namespace {

using nlohmann::json;

class TestControlTest : public GuiScene {
protected:
    // EXPECT stands here because gtest's ASSERT returns from the function, which does not compile
    // in a constructor.
    TestControlTest() {
        std::string error;
        control = Dornvale::App::TestControl::Open(socket.string(), error);
        EXPECT_TRUE(control) << error;
    }

    Engine::Gui::Text* TextBox(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                               Engine::Vector2 size, const std::string& text, float fontSize = 20) {
        auto* label = Box(name, parent, position, size)->AddComponent<Engine::Gui::Text>();
        label->SetFontSize(fontSize);
        label->SetText(text);
        return label;
    }

    // Without a texture the sprite still has its name, which is enough for a card face but makes
    // another picture a placeholder.
    static Engine::Gui::Image* Picture(Engine::GameObject* object, const std::string& sprite, bool textured) {
        auto* image = object->AddComponent<Engine::Gui::Image>();
        image->SetSprite(std::make_shared<Engine::Gui::Sprite>(
            sprite, Engine::Vector2{10, 10}, 100, textured ? std::make_shared<Engine::Texture>(10, 10) : nullptr));
        return image;
    }

    // The answer's entry for a path, or null.
    static json Entry(const json& answer, const std::string& path) {
        // For a path not in the answer the caller gets a JSON null, on which value() and a const
        // [] throw, so a misspelt path fails such a check.
        for (const auto& entry : answer["objects"])
            if (entry["path"] == path) return entry;
        return nullptr;
    }

    json Answer() {
        // The frame lets the loop take in the objects the test has just added before the answer
        // describes them.
        loop.RunFrames(1);
        return json::parse(control->Answer("ui"));
    }

    // The process id keeps test processes that run side by side from sharing one socket file.
    std::filesystem::path socket =
        std::filesystem::temp_directory_path() / ("dornvale-control-test-" + std::to_string(::getpid()) + ".sock");
    std::unique_ptr<Dornvale::App::TestControl> control;
};

TEST_F(TestControlTest, TellsTheLayoutLintTextsButtonsPicturesAndTheirParents) {
    Engine::Transform* root = canvasObject->GetTransform();
    TextBox("Fits", root, {0, 500}, {300, 40}, "Play now");
    TextBox("Wraps", root, {0, 400}, {100, 40}, "aaaa bbbb cccc");  // words of 40, spaces of 5 at size 20
    Engine::GameObject* button = Box("Close", root, {700, 500}, {60, 60});
    button->AddComponent<Engine::Gui::Button>();
    Picture(Box("Cross", button->GetTransform(), {10, 10}, {40, 40}), "close_cross", false);
    Picture(Box("Medal", root, {600, 400}, {60, 60}), "medal", true);
    Picture(Box("Card", root, {500, 400}, {60, 80}), "AS", false);
    Box("Bare", root, {400, 400}, {60, 60})->AddComponent<Engine::Gui::Image>();
    // The window shows the screen at half its size, as a small window does.
    control->SetToWindow([](Engine::Vector2 p) { return Engine::Vector2{p.x / 2, (600 - p.y) / 2}; });

    const json answer = Answer();
    EXPECT_EQ(answer["frame"], json({0, 0, 400, 300}));
    const json fits = Entry(answer, "Canvas/Fits");
    EXPECT_EQ(fits["fontPixels"], 10);
    EXPECT_EQ(fits["needed"], json({39, 13})) << "Play now: 77.5 wide and 25 high at 20, halved";
    // The box reaches from y 500 to 540, so its top in the window is (600 - 540) / 2 = 30, and 300
    // by 40 becomes 150 by 20.
    EXPECT_EQ(fits["rect"], json({0, 30, 150, 20}));
    // Two words take 40 + 5 + 40 = 85 of the 100 available and a third would need 130, hence two
    // lines; half of 85 is 42.5, given as 43.
    EXPECT_EQ(Entry(answer, "Canvas/Wraps")["needed"], json({43, 25})) << "two lines, the widest 85, 50 high, halved";

    const json close = Entry(answer, "Canvas/Close");
    const json cross = Entry(answer, "Canvas/Close/Cross");
    EXPECT_EQ(close["button"], true);
    EXPECT_EQ(cross["picture"], "placeholder");
    // The parent is given as an index into the same objects list, not as a path.
    EXPECT_EQ(answer["objects"][cross["parent"].get<std::size_t>()]["path"], "Canvas/Close");
    EXPECT_EQ(Entry(answer, "Canvas/Medal")["picture"], "drawn");
    EXPECT_EQ(Entry(answer, "Canvas/Card")["picture"], "drawn") << "a card face is drawn in code";
    EXPECT_FALSE(Entry(answer, "Canvas/Bare").contains("picture")) << "a bare colour is no picture";
    EXPECT_FALSE(Entry(answer, "Canvas/Bare").contains("fontPixels"));
}

TEST_F(TestControlTest, TellsWhatAPlayerCannotSee) {
    Engine::Transform* root = canvasObject->GetTransform();
    TextBox("Under", root, {100, 100}, {200, 40}, "Guest 42");
    Engine::GameObject* button = ImageBox("Button", root, {400, 100}, {200, 60});
    TextBox("Caption", button->GetTransform(), {10, 10}, {180, 40}, "Play now");
    Engine::GameObject* viewport = Box("Viewport", root, {0, 300}, {300, 100});
    viewport->AddComponent<Engine::Gui::RectMask2D>();
    // The viewport is 100 high and this text starts at 150, wholly above it; the next one spans 80
    // to 120, so 20 of its 40 stay inside.
    TextBox("Scrolled", viewport->GetTransform(), {0, 150}, {300, 40}, "Mira");
    TextBox("Half", viewport->GetTransform(), {0, 80}, {300, 40}, "Olek");
    // A popup's backdrop, drawn after the text at its centre, and a title over it, which hides
    // nothing of the backdrop.
    ImageBox("Backdrop", root, {0, 0}, {350, 200});
    // Its centre, (175, 100), is also the backdrop's, so a rule that took any object drawn later
    // as a cover would report the backdrop.
    TextBox("Title", root, {75, 80}, {200, 40}, "Shop");

    const json answer = Answer();
    // Under has its centre at (200, 120), inside the backdrop's 350 by 200, while the button
    // starts at x 400 and stays clear. A missing key reads as false here.
    EXPECT_EQ(Entry(answer, "Canvas/Under").value("covered", false), true);
    EXPECT_EQ(Entry(answer, "Canvas/Button").value("covered", false), false);
    EXPECT_EQ(Entry(answer, "Canvas/Button/Caption").value("covered", false), false) << "its parent lies under it";
    EXPECT_EQ(Entry(answer, "Canvas/Backdrop").value("covered", false), false);
    EXPECT_EQ(Entry(answer, "Canvas/Viewport/Scrolled").value("clipped", false), true);
    EXPECT_EQ(Entry(answer, "Canvas/Viewport/Half").value("clipped", false), false) << "partly in sight";
}

} // namespace
} // namespace Testing
