#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

// The capacity the card table asks for: a deal, a trick sweep and a round reset at once.
constexpr int Tweens = 1500;
constexpr int Sequences = 150;

// One 1/60 s frame with 1,500 endless transform tweens and 150 endless jump sequences running.
void BM_FrameWithTableCapacity(benchmark::State& state) {
    Engine::SteppedLoop loop;
    Engine::Tween::SetTweensCapacity(Tweens, Sequences);
    for (int i = 0; i < Tweens; ++i) {
        auto* card = Engine::GameObject::Create("Card")->GetTransform();
        Engine::Tween::LocalMove(card, {100, 50, 0}, 0.5f)->SetLoops(-1, Engine::Tween::LoopType::Yoyo);
    }
    for (int i = 0; i < Sequences; ++i) {
        auto* card = Engine::GameObject::Create("Jumper")->GetTransform();
        Engine::Tween::LocalJump(card, {100, 0, 0}, 800, 1, 0.5f)->SetLoops(-1);
    }
    loop.RunFrames(1);
    for (auto _ : state) loop.Step(1.0 / 60);
    state.counters["per_tween"] = benchmark::Counter(
        Tweens + Sequences, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::Tween::KillAll();
}
BENCHMARK(BM_FrameWithTableCapacity)->Unit(benchmark::kMicrosecond);

} // namespace
