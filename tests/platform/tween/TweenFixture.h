#pragma once

#include "platform/engine/Loop.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine::Tween {

// A fresh engine stepped by hand; resetting it leaves no tween over for the next test.
class TweenTest : public testing::Test {
protected:

    // A float tween of `value`, from where it stands to `end`, on the linear ease.
    TweenerPtr<float> Linear(float end, float duration) {
        auto tween = To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
        tween->SetEase(Ease::Linear);
        return tween;
    }

    // Records callbacks by name, in the order they run.
    Callback Note(std::string name) {
        return [this, name] { calls.push_back(name); };
    }

    SteppedLoop loop;
    float value = 0;
    std::vector<std::string> calls;
};

} // namespace Engine::Tween
