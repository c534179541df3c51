/*
 * Gives control tests a single simulated finger on top of the GUI scene. Presses, moves and lifts
 * go through one helper that feeds the touch, remembers its position and runs a frame, so a
 * control has reacted by the time a call returns. The remembered position is what a release uses
 * and what the next movement is measured from.
 */
#pragma once

#include "platform/engine/Input.h"
#include "tests/platform/gui/GuiScene.h"

namespace Testing {

// The GUI scene with one finger that presses, moves and lifts, a frame for each step.
class ControlsScene : public GuiScene {
protected:
    void Press(Engine::Vector2 at) { Touch(at, Engine::TouchPhase::Began); }
    void MoveTo(Engine::Vector2 to) { Touch(to, Engine::TouchPhase::Moved); }
    void Release() { Touch(_finger, Engine::TouchPhase::Ended); }
    void Tap(Engine::Vector2 at) {
        Press(at);
        Release();
    }
    // Pressed at `from`, moved in `steps` equal steps to `to`, and lifted there.
    void Swipe(Engine::Vector2 from, Engine::Vector2 to, int steps) {
        Press(from);
        // From 200 to 260 in 3 steps this visits 220, 240 and 260. With 0 steps the finger lifts
        // where it pressed.
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Release();
    }

    static ::testing::AssertionResult NearColor(Engine::Color actual, Engine::Color expected) {
        const auto close = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
        if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
            close(actual.a, expected.a))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
                                             << ") is not (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
                                             << expected.a << ")";
    }

private:
    void Touch(Engine::Vector2 at, Engine::TouchPhase phase) {
        // The movement is taken from the old position, so the finger must be updated after this
        // line.
        Engine::Input::FeedTouch({0, at, at - _finger, phase});
        _finger = at;
        loop.Step(1.0 / 60);
    }

    Engine::Vector2 _finger;
};

} // namespace Testing
