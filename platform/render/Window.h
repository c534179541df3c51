#pragma once

#include "platform/engine/Input.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <string>

namespace Engine::Render {

// The client's window: the frame at the screen's (design) size, scaled to fit the window with its
// aspect kept, resizable. What the player does in it reaches the engine as it would on a device:
// the mouse and fingers as touches (the wheel as scrolls), Escape as the back key, typed text into
// the focused input field, and closing the window as a quit request.
class Window {
public:
    // Whether a display is there to open a window on (DISPLAY or WAYLAND_DISPLAY is set).
    static bool DisplayAvailable();
    // Null, with the reason logged, when no window can be opened.
    static std::unique_ptr<Window> Open(const std::string& title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Feeds what happened since the last call; the next frame sees it.
    void PumpEvents();
    // Shows the renderer's frame, drawing it first; a frame where nothing changed costs little.
    void Present(Renderer& renderer);
    // Where a point of the screen (design pixels, bottom-left origin) shows in the window (window
    // pixels, top-left origin), the frame being scaled to fit.
    Vector2 ToWindow(Vector2 screenPoint) const;

private:
    struct State;
    explicit Window(std::unique_ptr<State> state);
    Vector2 ToScreen(int windowX, int windowY) const;
    // The frame's scale in the window and its top-left corner there.
    struct Fit {
        float scale, left, top;
    };
    Fit FrameFit() const;
    void FeedPointer(int finger, Vector2 position, TouchPhase phase);

    std::unique_ptr<State> _state;
};

} // namespace Engine::Render
