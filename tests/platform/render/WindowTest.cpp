/*
 * Pushes made-up SDL mouse and text events at a window on the dummy video driver, then steps
 * frames and checks that the input field took the focus and the text. Button and Text only add to
 * SDL's queue; the window sees the events when Frames pumps it.
 */
#include "platform/gui/controls/InputField.h"
#include "platform/gui/text/Text.h"
#include "platform/render/Window.h"
#include "tests/platform/gui/GuiScene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using Engine::Render::Window;

// A window on SDL's display-less driver, fed events as a desktop would send them, with one input
// field 300 x 60 at (100, 100).
class WindowTest : public Testing::GuiScene {
protected:
    // SDL reads SDL_VIDEODRIVER when its video part starts, so the variable is set before the
    // window opens.
    WindowTest() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        window = Window::Open("Dornvale");
        auto* object = ImageBox("Field", CanvasRect(), {100, 100}, {300, 60});
        auto* text = Box("Text", object->GetTransform(), {10, 10}, {280, 40})->AddComponent<Engine::Gui::Text>();
        field = object->AddComponent<Engine::Gui::InputField>();
        field->SetTextComponent(text);
    }

    // SDL gives mouse positions in window pixels, so the point is converted first and its fraction
    // cut off.
    void Button(Uint32 type, Engine::Vector2 at) {
        const Engine::Vector2 pixel = window->ToWindow(at);
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<int>(pixel.x);
        event.button.y = static_cast<int>(pixel.y);
        SDL_PushEvent(&event);
    }
    static void Text(const char* typed) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event starts zeroed and the last byte is left alone, so the text stays terminated;
        // longer input is cut.
        std::strncpy(event.text.text, typed, sizeof event.text.text - 1);
        SDL_PushEvent(&event);
    }
    // What a slow frame meets: everything queued since the last one.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            window->PumpEvents();
            loop.Step(1.0 / 60);
        }
    }

    std::unique_ptr<Window> window;
    Engine::Gui::InputField* field = nullptr;
};

TEST_F(WindowTest, TextTypedInTheSameFrameAsTheTapGoesIntoTheFieldTheTapFocuses) {
    ASSERT_NE(window, nullptr) << SDL_GetError();
    // The point lies inside the field, which spans 100 to 400 across and 100 to 160 down. All four
    // events are queued before the first pump.
    Button(SDL_MOUSEBUTTONDOWN, {250, 130});
    Button(SDL_MOUSEBUTTONUP, {250, 130});
    Text("C");
    Text("ount");
    Frames(4);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->Text(), "Count");
}

} // namespace
