/*
 * Checks the movement, rotation, scale, jump, punch and shake tweens on a child whose parent is
 * shifted sideways, so that world and local positions differ. Linear easing makes each
 * intermediate pose easy to work out, and the tests step to chosen fractions of the duration to
 * compare it. The last checks cover effects that must return to their start and a target that is
 * destroyed while its tween runs.
 */
#include "TweenFixture.h"

#include "platform/base/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Engine::Tween {
namespace {

// Accepts any two values whose difference has a length below 0.001, since positions pass through
// float arithmetic in the parent's space.
MATCHER_P(Near, expected, "") { return (arg - expected).Magnitude() < 1e-3f; }

class TransformTweens : public TweenTest {
protected:
    void SetUp() override {
        parent->SetLocalPosition({100, 0, 0});
        // False keeps the local position, so the child stays at local 0 and its world position
        // becomes 100.
        child->SetParent(parent, false);
    }

    Transform* parent = GameObject::Create("Parent")->GetTransform();
    Transform* child = GameObject::Create("Child")->GetTransform();
};

TEST_F(TransformTweens, MoveInWorldOrLocalSpaceAndScale) {
    Move(child, {120, 20, 0}, 1)->SetEase(Ease::Linear);
    loop.Step(0.5);
    // The world position goes from 100 to 120, so halfway is 110, which is 10 in the parent's
    // space.
    EXPECT_THAT(child->Position(), Near(Vector3{110, 10, 0}));
    EXPECT_THAT(child->LocalPosition(), Near(Vector3{10, 10, 0}));

    // Stops the world move but leaves the child at local (10, 10, 0), where the next move begins:
    // halfway to 0 is 5.
    Kill(child);
    LocalMove(child, {0, 0, 0}, 1)->SetEase(Ease::Linear);
    Scale(child, {3, 3, 1}, 1)->SetEase(Ease::Linear);
    loop.Step(0.5);
    EXPECT_THAT(child->LocalPosition(), Near(Vector3{5, 5, 0}));
    EXPECT_THAT(child->LocalScale(), Near(Vector3{2, 2, 1}));
}

TEST_F(TransformTweens, RotationTakesTheShortestWayRound) {
    child->SetLocalEulerAngles({0, 0, 350});
    // From 350 to 30 the short way is 40 degrees forward, so a quarter of the time adds 10 and
    // lands on 360, which reads as 0.
    LocalRotate(child, {0, 0, 30}, 1)->SetEase(Ease::Linear);
    loop.Step(0.25);
    EXPECT_NEAR(child->LocalEulerAngles().z, 0, 1e-3f);  // via 0, not back through 180
    loop.Step(0.75);
    EXPECT_NEAR(child->LocalEulerAngles().z, 30, 1e-3f);

    Rotate(child, {0, 180, 30}, 1);
    loop.Step(1);
    // Compared exactly, not within a tolerance: the finished tween has to set the very end
    // rotation.
    EXPECT_EQ(child->Rotation(), Quaternion::Euler(0, 180, 30));
}

TEST_F(TransformTweens, AJumpHopsOnTheWayAndIsKilledWithItsTransform) {
    // Two hops in one second give half a second each, with tops at 0.25 and 0.75, while x moves
    // evenly toward 100.
    auto jump = LocalJump(child, {100, 0, 0}, 800, 2, 1);
    jump->SetEase(Ease::Linear);
    loop.Step(0.25);  // the top of the first hop
    EXPECT_THAT(child->LocalPosition(), Near(Vector3{25, 800, 0}));
    loop.Step(0.25);  // down between the hops
    EXPECT_THAT(child->LocalPosition(), Near(Vector3{50, 0, 0}));
    loop.Step(0.25);
    EXPECT_THAT(child->LocalPosition(), Near(Vector3{75, 800, 0}));
    EXPECT_TRUE(IsTweening(child));
    // The true completes the tween before removing it, so the child goes to the end point instead
    // of stopping at 75.
    Kill(child, true);
    EXPECT_THAT(child->LocalPosition(), Near(Vector3{100, 0, 0}));
    EXPECT_FALSE(jump->IsActive());
}

TEST_F(TransformTweens, APunchSwingsTowardItFirstAndEndsWhereItBegan) {
    child->SetLocalScale({1, 1, 1});
    auto punch = PunchScale(child, {0.5f, 0.5f, 0}, 1, 4, 0.5f);
    punch->SetEase(Ease::Linear);
    // Waypoints at each fifth: +0.5, -0.375 x 0.5, +0.25, -0.125 x 0.5, then back.
    loop.Step(0.2);
    EXPECT_THAT(child->LocalScale(), Near(Vector3{1.5f, 1.5f, 1}));
    loop.Step(0.2);
    // The second waypoint swings to the other side: 1 - 0.375 x 0.5 = 0.8125.
    EXPECT_THAT(child->LocalScale(), Near(Vector3{0.8125f, 0.8125f, 1}));
    loop.Step(0.6);
    EXPECT_THAT(child->LocalScale(), Near(Vector3{1, 1, 1}));
    EXPECT_FALSE(punch->IsActive());
}

TEST_F(TransformTweens, AShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
    // Seeds the shared generator, so the shake follows the same path in every run.
    Base::Random::Default().Seed(7);
    child->SetLocalPosition({5, 5, 0});
    ShakePosition(child, 1, {10, 4, 0}, 8)->SetEase(Ease::Linear);
    bool moved = false;
    // Sixteen steps of 1/16 s make up exactly the whole duration, so the last one must bring the
    // child back.
    for (int i = 0; i < 16; ++i) {
        loop.Step(1.0 / 16);
        const Vector3 offset = child->LocalPosition() - Vector3{5, 5, 0};
        EXPECT_LE(std::abs(offset.x), 10 + 1e-3f);
        EXPECT_LE(std::abs(offset.y), 4 + 1e-3f);
        moved = moved || offset.Magnitude() > 1;
    }
    // Without this, a shake that never moved would pass every limit above.
    EXPECT_TRUE(moved);
    EXPECT_THAT(child->LocalPosition(), Near(Vector3{5, 5, 0}));
}

TEST_F(TransformTweens, ATweenOfADestroyedTransformStopsWritingAndGoes) {
    auto move = LocalMove(child, {50, 0, 0}, 1);
    loop.Step(0.25);
    // Destroy takes effect later than DestroyImmediate, so the tween still has its target in the
    // next step and only the one after runs without it.
    Object::Destroy(child->GetGameObject());
    loop.Step(0.25);  // destroyed at the end of this frame
    loop.Step(0.25);
    EXPECT_FALSE(move->IsActive());
}

} // namespace
} // namespace Engine::Tween
