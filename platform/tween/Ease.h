#pragma once

namespace Engine::Tween {

// The Penner ease curves, by their usual names.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce
};

// The overshoot of the Back eases and the amplitude of the Elastic ones, unless a tween sets another.
inline constexpr float DefaultOvershoot = 1.70158f;

// The eased progress at `time` into `duration`: 0 at the start, 1 at the end; Back and Elastic
// leave [0, 1] on the way. `overshootOrAmplitude` shapes Back and Elastic, `period` Elastic (0 picks
// the usual 0.3 of the duration, 0.45 for InOutElastic). A duration of 0 or less is at its end.
float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude = DefaultOvershoot,
               float period = 0);

} // namespace Engine::Tween
