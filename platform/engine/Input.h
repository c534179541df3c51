#pragma once

#include "platform/engine/Math.h"

#include <vector>

namespace Engine {

namespace Detail { class World; }

// The editing keys reach the focused input field too (InputField::ProcessKey).
enum class KeyCode { Escape, Backspace, Delete, LeftArrow, RightArrow, Home, End };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Input fed by the app or a test. What is fed between two frames is what the next frame sees:
// touches and key presses last that one frame; the pointer position, the accelerometer and the
// on-screen keyboard stay as last set.
class Input {
public:
    static void FeedTouch(Touch touch);
    static void FeedKeyDown(KeyCode key);
    static void SetMousePosition(Vector3 position);
    static void SetAcceleration(Vector3 acceleration);

    static int TouchCount();
    static Touch GetTouch(int index);  // index within [0, TouchCount())
    static bool GetKeyDown(KeyCode key);
    static Vector3 MousePosition();
    static Vector3 Acceleration();

private:
    friend class Detail::World;
    static void BeginFrame();
    static void Reset();
};

class TouchScreenKeyboard {
public:
    static bool Visible();
    static void SetVisible(bool visible);
};

} // namespace Engine
