/*
 * Input arrives in one buffer and is read from another. The feed calls append to pending, and
 * BeginFrame moves that into frame, which the touch and key queries read, so their answers hold
 * still for a whole frame. Pointer, acceleration and keyboard visibility skip the buffers and
 * change at once.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {

struct Fed {
    std::vector<Touch> touches;
    std::vector<KeyCode> keysDown;
};

struct InputState {
    Fed pending;  // fed since the last frame began
    Fed frame;    // what this frame sees
    Vector3 mousePosition;
    Vector3 acceleration;
    bool keyboardVisible = false;
};

InputState& S() {
    static InputState state;
    return state;
}

} // namespace

void Input::FeedTouch(Touch touch) { S().pending.touches.push_back(touch); }
void Input::FeedKeyDown(KeyCode key) { S().pending.keysDown.push_back(key); }
void Input::SetMousePosition(Vector3 position) { S().mousePosition = position; }
void Input::SetAcceleration(Vector3 acceleration) { S().acceleration = acceleration; }

int Input::TouchCount() { return static_cast<int>(S().frame.touches.size()); }
// An index out of range throws std::out_of_range; a negative one becomes a huge size_t and throws
// too.
Touch Input::GetTouch(int index) { return S().frame.touches.at(static_cast<std::size_t>(index)); }

bool Input::GetKeyDown(KeyCode key) {
    const auto& keys = S().frame.keysDown;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

Vector3 Input::MousePosition() { return S().mousePosition; }
Vector3 Input::Acceleration() { return S().acceleration; }

// The exchange leaves pending empty, so a press fed once is gone after the next BeginFrame.
void Input::BeginFrame() { S().frame = std::exchange(S().pending, {}); }

void Input::Reset() { S() = InputState{}; }

bool TouchScreenKeyboard::Visible() { return S().keyboardVisible; }
void TouchScreenKeyboard::SetVisible(bool visible) { S().keyboardVisible = visible; }

} // namespace Engine
