#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Prefs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

constexpr int Count = 1000;

class Counter : public Engine::Behaviour {
public:
    long updates = 0;

protected:
    void Update() override { ++updates; }
    void LateUpdate() override { ++updates; }
};

// Seconds per item (a behaviour or a routine), shown by the counter "per_item".
benchmark::Counter PerItem() {
    return benchmark::Counter(Count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One 1/60 s frame with 1,000 behaviours, each on its own object, each with Update and LateUpdate.
void BM_FrameWithBehaviours(benchmark::State& state) {
    Engine::SteppedLoop loop;
    for (int i = 0; i < Count; ++i) Engine::GameObject::Create("Counter")->AddComponent<Counter>();
    loop.RunFrames(1);
    for (auto _ : state) loop.Step(1.0 / 60);
    state.counters["per_item"] = PerItem();
}
BENCHMARK(BM_FrameWithBehaviours);

Base::Enumerator Spin(long* steps) {
    for (;;) {
        ++*steps;
        co_yield nullptr;
    }
}

// One frame resuming 1,000 routines once each.
void BM_FrameWithRoutines(benchmark::State& state) {
    Engine::SteppedLoop loop;
    long steps = 0;
    auto* host = Engine::GameObject::Create("Host")->AddComponent<Counter>();
    for (int i = 0; i < Count; ++i) host->StartCoroutine(Spin(&steps));
    loop.RunFrames(1);
    for (auto _ : state) loop.Step(1.0 / 60);
    benchmark::DoNotOptimize(steps);
    state.counters["per_item"] = PerItem();
}
BENCHMARK(BM_FrameWithRoutines);

// The frame itself, with nothing in it.
void BM_EmptyFrame(benchmark::State& state) {
    Engine::SteppedLoop loop;
    for (auto _ : state) loop.Step(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame);

// One stored preference, committed to its file as the game writes it on the main thread.
void BM_PrefsSetInt(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("bench-prefs-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Engine::Prefs::SetFolder(folder.string());
    int value = 0;
    for (auto _ : state) {
        ++value;
        Engine::Prefs::SetInt("key" + std::to_string(value % 16), value);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond);

} // namespace
