/*
 * Feeds key presses and touches to the engine and checks, from a behaviour's Update, what a game
 * would see of them. Fed events wait for the next frame and last for that frame alone, while mouse
 * position, acceleration and keyboard visibility hold until they are set again.
 */
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Loop.h"

#include <gtest/gtest.h>

namespace {

using Engine::Input;
using Engine::KeyCode;

// What the game sees of input, from its Update.
class Reader : public Engine::Behaviour {
public:
    bool back = false;
    int touches = 0;
    Engine::Touch first;

protected:
    void Update() override {
        back = Input::GetKeyDown(KeyCode::Escape);
        touches = Input::TouchCount();
        if (touches > 0) first = Input::GetTouch(0);
    }
};

TEST(InputTest, FedInputLastsTheNextFrame) {
    Engine::SteppedLoop loop;
    auto* reader = Engine::GameObject::Create("Reader")->AddComponent<Reader>();
    Input::FeedKeyDown(KeyCode::Escape);
    Input::FeedTouch({3, {10, 20}, {1, 0}, Engine::TouchPhase::Moved});
    // A second finger, so that the order counts: touch 0 must be finger 3, the one fed first.
    Input::FeedTouch({4, {30, 40}, {}, Engine::TouchPhase::Began});
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));  // not before the frame

    loop.RunFrames(1);
    EXPECT_TRUE(reader->back);
    EXPECT_EQ(reader->touches, 2);
    EXPECT_EQ(reader->first.fingerId, 3);
    EXPECT_EQ(reader->first.phase, Engine::TouchPhase::Moved);
    EXPECT_EQ(reader->first.position, Engine::Vector2(10, 20));

    // Nothing is fed for this frame, so both reads must come back empty. The reader's first keeps
    // its old value, since Update fetches a touch only when there is one.
    loop.RunFrames(1);
    EXPECT_FALSE(reader->back);
    EXPECT_EQ(reader->touches, 0);
}

TEST(InputTest, DeviceStateStaysUntilChanged) {
    Engine::SteppedLoop loop;
    Input::SetMousePosition({5, 6, 0});
    Input::SetAcceleration({0, -1, 0});
    Engine::TouchScreenKeyboard::SetVisible(true);
    loop.RunFrames(2);
    EXPECT_EQ(Input::MousePosition(), Engine::Vector3(5, 6, 0));
    EXPECT_EQ(Input::Acceleration(), Engine::Vector3(0, -1, 0));
    EXPECT_TRUE(Engine::TouchScreenKeyboard::Visible());
}

} // namespace
