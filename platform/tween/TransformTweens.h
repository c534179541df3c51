#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweener.h"

namespace Engine::Tween {

// Tweens of a transform, bound to it as their target. They start from the transform's value when
// they start; one whose transform is destroyed stops writing and is killed.

TweenerPtr<Vector3> Move(Transform* transform, Vector3 end, float duration);
TweenerPtr<Vector3> LocalMove(Transform* transform, Vector3 end, float duration);
TweenerPtr<Vector3> Scale(Transform* transform, Vector3 end, float duration);
// To Euler angles in degrees, each axis the shortest way round.
TweenerPtr<Vector3> Rotate(Transform* transform, Vector3 end, float duration);
TweenerPtr<Vector3> LocalRotate(Transform* transform, Vector3 end, float duration);

// Hops along the local y axis `jumps` times, `power` high, while moving to `end`; a sequence, so
// its ease warps the whole jump.
SequencePtr LocalJump(Transform* transform, Vector3 end, float power, int jumps, float duration);

// A swing of `punch` away from the start and back, `vibrato` half swings that fade linearly to the
// end; the swings against the punch are `elasticity` (0 to 1) as wide. Ends where it started.
TweenerPtr<Vector3> PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1);
TweenerPtr<Vector3> PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
TweenerPtr<Vector3> PunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1);

// `vibrato` jolts in the x-y plane within `strength`, each turning back from the last by up to
// `randomness` degrees either way off the opposite direction, fading to the end when `fadeOut`; the
// directions come from Base::Random::Default when the tween is made. Ends where it started.
TweenerPtr<Vector3> ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
TweenerPtr<Vector3> ShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
TweenerPtr<Vector3> ShakeRotation(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);

} // namespace Engine::Tween
