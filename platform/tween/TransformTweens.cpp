/*
 * Builds tweens of a transform's position, scale and angles. The public functions choose a getter
 * and setter, and Make binds them with a shape, the function that turns start, end and eased
 * progress into a value. Rotations use a shape that takes the short way round. Punches and shakes
 * work out a list of offsets when they are made and follow it with Path, so they ignore the end
 * value. A jump adds hops to a straight move and wraps it in a sequence.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/base/Random.h"
#include "platform/tween/Bind.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace Engine::Tween {
namespace {

using Getter = Vector3 (Transform::*)() const;
using Setter = void (Transform::*)(Vector3);
using Shape = Tweener<Vector3>::Shape;

// The getter and setter must belong to the same property, since offsets and turns are added to the
// start value read through the getter.
TweenerPtr<Vector3> Make(Transform* transform, Getter get, Setter set, Vector3 end, float duration, Shape shape = {}) {
    return Detail::Bind(transform, get, set, end, duration, std::move(shape));
}

// fmod keeps the sign and leaves less than a full turn, so one correction is enough: 350 becomes
// -10 and -270 becomes 90. Exactly half a turn keeps its direction.
float ShortestTurn(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

// From 350 to 10 the turn is 20, not -340, and halfway gives 360. The last value is then 370, the
// same angle as the end but not the same number.
Vector3 RotateShortest(const Vector3& start, const Vector3& end, float eased) {
    const Vector3 turn{ShortestTurn(end.x - start.x), ShortestTurn(end.y - start.y), ShortestTurn(end.z - start.z)};
    return start + turn * eased;
}

// Offsets at evenly spaced times, from nothing back to nothing, followed in straight lines.
Shape Path(std::vector<Vector3> waypoints) {
    // The two zero offsets leave at least two points even for an empty list, so the index
    // arithmetic below cannot wrap round.
    waypoints.insert(waypoints.begin(), Vector3{});
    waypoints.push_back(Vector3{});
    return [points = std::move(waypoints)](const Vector3& start, const Vector3&, float eased) {
        // Back and Elastic eases leave 0 to 1, which would index outside the points. With two
        // waypoints there are four points, and 0.5 gives 1.5: halfway between the second and the
        // third.
        const float along = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
        // At the very end the whole part is the last point, which has no successor; the last
        // segment is used with a fraction of 1 instead.
        const auto i = std::min(static_cast<std::size_t>(along), points.size() - 2);
        return start + Vector3::Lerp(points[i], points[i + 1], along - static_cast<float>(i));
    };
}

TweenerPtr<Vector3> Punch(Transform* transform, Getter get, Setter set, Vector3 punch, float duration, int vibrato,
                          float elasticity) {
    // At least one swing, which also keeps the fade from dividing by zero.
    const int swings = std::max(1, vibrato);
    std::vector<Vector3> waypoints;
    for (int i = 0; i < swings; ++i) {
        // Four swings fade by 1, 0.75, 0.5 and 0.25. With an elasticity of 0.5 the offsets are 1,
        // -0.375, 0.5 and -0.125 of the punch.
        const float fade = static_cast<float>(swings - i) / static_cast<float>(swings);
        waypoints.push_back(punch * (i % 2 == 0 ? fade : -fade * std::clamp(elasticity, 0.0f, 1.0f)));
    }
    return Make(transform, get, set, Vector3{}, duration, Path(std::move(waypoints)));
}

TweenerPtr<Vector3> Shake(Transform* transform, Getter get, Setter set, float duration, Vector3 strength, int vibrato,
                          float randomness, bool fadeOut) {
    const int jolts = std::max(1, vibrato);
    auto& random = Base::Random::Default();
    float angle = random.Range(0.0f, 360.0f);
    std::vector<Vector3> waypoints;
    for (int i = 0; i < jolts; ++i) {
        // A randomness of 90 turns the direction by 90 to 270 degrees; 0 shakes along a single
        // line.
        if (i > 0) angle += 180 + random.Range(-randomness, randomness);
        const float fade = fadeOut ? static_cast<float>(jolts - i) / static_cast<float>(jolts) : 1.0f;
        const float radians = angle * std::numbers::pi_v<float> / 180;
        // The direction has no z part, so the z of the strength has no effect.
        waypoints.push_back(Vector3::Scale(strength, Vector3{std::cos(radians), std::sin(radians), 0}) * fade);
    }
    return Make(transform, get, set, Vector3{}, duration, Path(std::move(waypoints)));
}

} // namespace

TweenerPtr<Vector3> Move(Transform* transform, Vector3 end, float duration) {
    return Make(transform, &Transform::Position, &Transform::SetPosition, end, duration);
}

TweenerPtr<Vector3> LocalMove(Transform* transform, Vector3 end, float duration) {
    return Make(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, end, duration);
}

TweenerPtr<Vector3> Scale(Transform* transform, Vector3 end, float duration) {
    return Make(transform, &Transform::LocalScale, &Transform::SetLocalScale, end, duration);
}

TweenerPtr<Vector3> Rotate(Transform* transform, Vector3 end, float duration) {
    return Make(transform, &Transform::EulerAngles, &Transform::SetEulerAngles, end, duration, RotateShortest);
}

TweenerPtr<Vector3> LocalRotate(Transform* transform, Vector3 end, float duration) {
    return Make(transform, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, end, duration,
                RotateShortest);
}

// The height is added on top of the straight way, so it is measured from the line between start
// and end, not from the ground.
SequencePtr LocalJump(Transform* transform, Vector3 end, float power, int jumps, float duration) {
    const float hops = static_cast<float>(std::max(1, jumps));
    // Each hop is the parabola 4u(1 - u) over its share of the way.
    auto move = Make(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, end, duration,
                     [power, hops](const Vector3& start, const Vector3& to, float eased) {
                         // With two hops, a quarter of the way gives 0.5, the top of the first
                         // hop. At the end the fraction is 0, so the jump lands exactly on its
                         // end.
                         const float along = eased * hops;
                         const float u = along - std::floor(along);
                         return Vector3::Lerp(start, to, eased) + Vector3{0, power * 4 * u * (1 - u), 0};
                     });
    // Timing is left to the sequence; an ease here as well would bend the hops twice.
    move->SetEase(Ease::Linear);
    auto jump = NewSequence();
    // Placing the move takes it off the manager's list, so the sequence needs the target itself to
    // be found by transform.
    jump->Append(move).SetTarget(transform);
    return jump;
}

TweenerPtr<Vector3> PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, punch, duration, vibrato,
                 elasticity);
}

TweenerPtr<Vector3> PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(transform, &Transform::LocalScale, &Transform::SetLocalScale, punch, duration, vibrato, elasticity);
}

// The punch is added to each Euler angle as it stands, without the shortest turn.
TweenerPtr<Vector3> PunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(transform, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, punch, duration, vibrato,
                 elasticity);
}

TweenerPtr<Vector3> ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato, float randomness,
                                  bool fadeOut) {
    return Shake(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, duration, strength, vibrato,
                 randomness, fadeOut);
}

TweenerPtr<Vector3> ShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato, float randomness,
                               bool fadeOut) {
    return Shake(transform, &Transform::LocalScale, &Transform::SetLocalScale, duration, strength, vibrato, randomness,
                 fadeOut);
}

// Only the x and y angles shake, for the directions lie in that plane.
TweenerPtr<Vector3> ShakeRotation(Transform* transform, float duration, Vector3 strength, int vibrato, float randomness,
                                  bool fadeOut) {
    return Shake(transform, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, duration, strength, vibrato,
                 randomness, fadeOut);
}

} // namespace Engine::Tween
