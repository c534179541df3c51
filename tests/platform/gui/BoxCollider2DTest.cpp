/*
 * Checks which object hears that the pointer has entered or left it, with and without a main
 * camera. Each object made by the fixture has a collider and a behaviour that writes its hover
 * calls into one shared log. PointAt empties the log, moves the pointer, steps one frame and
 * returns what was heard, so an expected list covers that frame alone, in order. The collider
 * under the pointer is remembered between frames, so the order of the steps matters.
 */
#include "platform/gui/BoxCollider2D.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Loop.h"
#include "platform/gui/Camera.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Testing {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Gui::BoxCollider2D;

// Writes "<object> enter" and "<object> exit" into a shared log.
class HoverLog : public Engine::Behaviour, public Engine::Gui::IMouseHoverHandler {
public:
    // Must be set before the first frame in which the pointer can reach the object, since both
    // handlers use it unchecked.
    std::vector<std::string>* log = nullptr;
    void OnMouseEnter() override { log->push_back(GetGameObject()->Name() + " enter"); }
    void OnMouseExit() override { log->push_back(GetGameObject()->Name() + " exit"); }
};

class BoxCollider2DTest : public ::testing::Test {
protected:
    // The camera test counts on this size: the middle of the screen is at (400, 300).
    BoxCollider2DTest() { Engine::Screen::SetResolution(800, 600, false); }

    BoxCollider2D* Collider(const std::string& name, Vector3 position, Vector2 size) {
        auto* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<HoverLog>()->log = &log;
        auto* collider = object->AddComponent<BoxCollider2D>();
        collider->SetSize(size);
        return collider;
    }
    // The log of one frame with the pointer at `mouse`.
    std::vector<std::string> PointAt(Vector2 mouse) {
        log.clear();
        Engine::Input::SetMousePosition({mouse.x, mouse.y, 0});
        loop.Step(1.0 / 60);
        return log;
    }

    Engine::SteppedLoop loop;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(BoxCollider2DTest, ThePointerEntersAndLeavesTheNearestColliderUnderIt) {
    // Without a camera the pointer's screen point is the world point, as on an overlay canvas.
    BoxCollider2D* a = Collider("A", {100, 100, 0}, {50, 40});  // x 75 .. 125, y 80 .. 120
    // Stays null until the fifth step creates B. The lambdas capture it by reference and so see
    // the later value.
    BoxCollider2D* b = nullptr;
    // B covers x 100 to 140, so (110, 100) lies in both boxes and the smaller z wins, while (80,
    // 100) lies in A alone. Disabling A's collider leaves its log behaviour active to hear the
    // exit; deactivating B's object silences the behaviour too. Each step builds on the state left
    // by those before.
    const struct Step {
        const char* what;
        std::function<void()> before;
        Vector2 mouse;
        Log heard;
    } steps[] = {
        {"outside", [] {}, {0, 0}, {}},
        {"over A", [] {}, {100, 100}, {"A enter"}},
        {"moving over A", [] {}, {124, 81}, {}},
        {"away", [] {}, {200, 200}, {"A exit"}},
        {"over B, nearer than A", [&] { b = Collider("B", {120, 100, -1}, {40, 40}); }, {110, 100}, {"B enter"}},
        {"over A alone", [] {}, {80, 100}, {"B exit", "A enter"}},
        {"A's collider disabled", [&] { a->SetEnabled(false); }, {80, 100}, {"A exit"}},
        {"over B again", [] {}, {110, 100}, {"B enter"}},
        {"B's object deactivated: its behaviours hear nothing", [&] { b->GetGameObject()->SetActive(false); }, {110, 100}, {}},
        {"A enabled again", [&] { a->SetEnabled(true); }, {100, 100}, {"A enter"}},
    };
    for (const Step& step : steps) {
        step.before();
        EXPECT_EQ(PointAt(step.mouse), step.heard) << step.what;
    }
}

TEST_F(BoxCollider2DTest, ThroughTheMainCameraThePointerReachesWhatItLooksAt) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Engine::Gui::Camera>();
    camera->SetMain(true);
    // 600 pixels over 10 units give 60 a unit. The card's centre at x = 1 appears at 460 and its
    // sides at 430 and 490, so 29 pixels from the centre is still inside and 31 is outside.
    camera->GetTransform()->SetPosition({0, 0, -10});  // 10 units high: 60 pixels a unit
    Collider("Card", {1, 0, 0}, {1, 1});
    // It lines up with the card on the screen, so a pick that ignored the viewing direction could
    // report it instead.
    Collider("Behind", {1, 0, -20}, {1, 1});  // enabled last, but behind the camera

    EXPECT_EQ(PointAt({100, 100}), Log{});
    EXPECT_EQ(PointAt({400 + 60, 300}), Log{"Card enter"});
    EXPECT_EQ(PointAt({400 + 60 + 29, 300 + 29}), Log{});
    EXPECT_EQ(PointAt({400 + 60 + 31, 300}), Log{"Card exit"});
}

} // namespace
} // namespace Testing
