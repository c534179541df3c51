/*
 * Shows the rendered frame in an SDL window and passes the window's mouse, touch, wheel and
 * keyboard events to the engine. Open sets up SDL and returns a window only when every step
 * succeeded. Pointer positions go through FrameFit, which scales the frame to the window and
 * centres it, as Present does for the pixels. PumpEvents raises a flag in the shared State when
 * the window itself changed, and Present reads it to show an unchanged frame again.
 */
#include "platform/render/Window.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/controls/Selectable.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

namespace Engine::Render {

struct Window::State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    // True from the start, so the first Present shows the frame whatever Draw returns.
    bool needsPresent = true;
    bool mouseDown = false;
    bool pointerChanged = false;  // in this pump
    // The last position fed for the mouse's touch. Motion with the button up does not update it.
    Vector2 lastMouse;
    std::map<SDL_FingerID, int> fingers;  // SDL's fingers to touch ids, from 1 (0 is the mouse)
    std::map<int, Vector2> fingerPositions;

    // Texture, renderer and window go in the reverse of the order they were made. Each is tested
    // because Open can fail halfway. State is created only after the video subsystem started, so
    // the quit always matches an init.
    ~State() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

Gui::InputField* FocusedField() { return Gui::InputField::Focused(); }

// The editing keys an input field takes; held keys repeat as the system repeats them.
std::optional<KeyCode> EditingKey(SDL_Keycode key) {
    // Other keys give nothing here: printable characters arrive as SDL_TEXTINPUT events instead.
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        default: return std::nullopt;
    }
}

} // namespace

// Only looks at the environment and connects to nothing; a variable set to an empty string counts
// as missing.
bool Window::DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

std::unique_ptr<Window> Window::Open(const std::string& title) {
    // Without these two hints SDL can mimic mouse events from touches and touches from the mouse,
    // and one press would be fed twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    auto state = std::make_unique<State>();
    // The design size, brought within the desktop when it is larger.
    int width = std::max(Screen::Width(), 1), height = std::max(Screen::Height(), 1);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // The 1.0 keeps the window from being enlarged. A 1080 by 1920 design on a usable area of
        // 1920 by 1000 gets a fit of 0.46875 and opens at 506 by 900.
        const double fit = std::min({1.0, usable.w * 0.9 / width, usable.h * 0.9 / height});
        width = static_cast<int>(width * fit);
        height = static_cast<int>(height * fit);
    }
    state->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (state->window) state->renderer = SDL_CreateRenderer(state->window, -1, 0);
    // Whichever handle was made before the failure is released by State's destructor on return.
    if (!state->window || !state->renderer) {
        Debug::LogError(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_StartTextInput();
    return std::unique_ptr<Window>(new Window(std::move(state)));
}

Window::Window(std::unique_ptr<State> state) : _state(std::move(state)) {}

// The body runs before `_state` is destroyed, so text input stops while the window still exists.
Window::~Window() { SDL_StopTextInput(); }

// Measured in window units, which SDL's mouse positions use, not in output pixels. An 800 by 600
// frame in a 1000 by 600 window gives scale 1, left 100 and top 0.
Window::Fit Window::FrameFit() const {
    int w = 1, h = 1;
    SDL_GetWindowSize(_state->window, &w, &h);
    const float width = static_cast<float>(std::max(Screen::Width(), 1));
    const float height = static_cast<float>(std::max(Screen::Height(), 1));
    const float scale = std::min(w / width, h / height);
    return {scale, (w - width * scale) / 2, (h - height * scale) / 2};
}

// The half takes the middle of the window's pixel, and y is flipped. With the 800 by 600 frame
// above, window (100, 0) becomes (0.5, 599.5). Points in the margins are not clamped and land
// outside the frame.
Vector2 Window::ToScreen(int windowX, int windowY) const {
    const Fit fit = FrameFit();
    const float height = static_cast<float>(std::max(Screen::Height(), 1));
    return {(windowX + 0.5f - fit.left) / fit.scale, height - (windowY + 0.5f - fit.top) / fit.scale};
}

// The inverse mapping, without rounding: (0.5, 599.5) comes back as (100.5, 0.5), the middle of
// that pixel.
Vector2 Window::ToWindow(Vector2 screenPoint) const {
    const Fit fit = FrameFit();
    const float height = static_cast<float>(std::max(Screen::Height(), 1));
    return {fit.left + screenPoint.x * fit.scale, fit.top + (height - screenPoint.y) * fit.scale};
}

void Window::FeedPointer(int finger, Vector2 position, TouchPhase phase) {
    Vector2& last = finger == 0 ? _state->lastMouse : _state->fingerPositions[finger];
    // Taken before `last` is overwritten, since `last` refers to the stored position. A new press
    // has no movement, because what is stored may be from an earlier press or a fresh entry.
    const Vector2 delta = phase == TouchPhase::Began ? Vector2{} : position - last;
    last = position;
    Input::FeedTouch({finger, position, delta, phase});
    if (phase == TouchPhase::Began || phase == TouchPhase::Ended) _state->pointerChanged = true;
}

void Window::PumpEvents() {
    // A press or release ends the pump: the frame hands it to the event system before the events
    // behind it, so text typed just after a tap reaches the field that tap focuses.
    _state->pointerChanged = false;
    SDL_Event event;
    // The flag is tested before polling, so no event is taken off SDL's queue and then dropped.
    while (!_state->pointerChanged && SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
            else _state->needsPresent = true;  // exposed, resized, restored: show the frame again
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            const Vector2 position = ToScreen(event.button.x, event.button.y);
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // A repeated press or release is ignored, so Began and Ended alternate for the mouse.
            if (down == _state->mouseDown) break;
            _state->mouseDown = down;
            Input::SetMousePosition(position);
            FeedPointer(0, position, down ? TouchPhase::Began : TouchPhase::Ended);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vector2 position = ToScreen(event.motion.x, event.motion.y);
            Input::SetMousePosition(position);
            if (_state->mouseDown) FeedPointer(0, position, TouchPhase::Moved);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            // SDL reports a flipped wheel with its signs reversed; this turns them back.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Gui::EventSystem::FeedScroll(ToScreen(x, y), {event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int w = 1, h = 1;
            SDL_GetWindowSize(_state->window, &w, &h);
            // Finger positions run from 0 to 1 across the window: 0.25 in a window 800 wide is
            // 200.
            const Vector2 position = ToScreen(static_cast<int>(event.tfinger.x * w), static_cast<int>(event.tfinger.y * h));
            auto it = _state->fingers.find(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                if (it != _state->fingers.end()) break;
                // Takes the lowest free id, so ids are reused after a finger lifts: with 1 and 3
                // in use, the next finger gets 2.
                int id = 1;
                while (std::any_of(_state->fingers.begin(), _state->fingers.end(), [id](const auto& f) { return f.second == id; })) ++id;
                _state->fingers[event.tfinger.fingerId] = id;
                FeedPointer(id, position, TouchPhase::Began);
            } else if (it != _state->fingers.end()) {
                const int id = it->second;
                if (event.type == SDL_FINGERUP) {
                    FeedPointer(id, position, TouchPhase::Ended);
                    // Erased only after Ended is fed, because FeedPointer writes the finger's
                    // position and would create the entry again.
                    _state->fingers.erase(it);
                    _state->fingerPositions.erase(id);
                } else {
                    FeedPointer(id, position, TouchPhase::Moved);
                }
            }
            break;
        }
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                Input::FeedKeyDown(KeyCode::Escape);
            } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                // Return does not arrive as text input, so the line break is typed into the field
                // here.
                if (Gui::InputField* field = FocusedField()) field->Type("\n");
            } else if (const auto key = EditingKey(event.key.keysym.sym)) {
                // An editing key goes both to the general input and to the focused field, if there
                // is one.
                Input::FeedKeyDown(*key);
                if (Gui::InputField* field = FocusedField()) field->ProcessKey(*key);
            }
            break;
        case SDL_TEXTINPUT:
            if (Gui::InputField* field = FocusedField()) field->Type(event.text.text);
            break;
        default: break;
        }
    }
}

void Window::Present(Renderer& renderer) {
    const bool changed = renderer.Draw();
    if (!changed && !_state->needsPresent) return;
    _state->needsPresent = false;
    const Surface& frame = renderer.Frame();
    // The texture is kept between frames and made again only when the frame's size changes.
    if (!_state->texture || _state->textureWidth != frame.Width() || _state->textureHeight != frame.Height()) {
        if (_state->texture) SDL_DestroyTexture(_state->texture);
        // RGBA32 means the bytes in memory run red, green, blue, alpha on any machine, as Surface
        // stores them.
        _state->texture = SDL_CreateTexture(_state->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                            frame.Width(), frame.Height());
        _state->textureWidth = frame.Width();
        _state->textureHeight = frame.Height();
        if (!_state->texture) return;
    }
    SDL_UpdateTexture(_state->texture, nullptr, frame.Pixels().data(), frame.Width() * 4);
    int w = 1, h = 1;
    // In output pixels, which on a high-density display outnumber the window units FrameFit uses.
    // The same fit and centring apply, so pointers still match what is shown.
    SDL_GetRendererOutputSize(_state->renderer, &w, &h);
    const float scale = std::min(static_cast<float>(w) / frame.Width(), static_cast<float>(h) / frame.Height());
    SDL_Rect target{static_cast<int>((w - frame.Width() * scale) / 2), static_cast<int>((h - frame.Height() * scale) / 2),
                    static_cast<int>(frame.Width() * scale), static_cast<int>(frame.Height() * scale)};
    // Black fills the margins left where the window's proportions differ from the frame's.
    SDL_SetRenderDrawColor(_state->renderer, 0, 0, 0, 255);
    SDL_RenderClear(_state->renderer);
    SDL_RenderCopy(_state->renderer, _state->texture, nullptr, &target);
    SDL_RenderPresent(_state->renderer);
}

} // namespace Engine::Render
