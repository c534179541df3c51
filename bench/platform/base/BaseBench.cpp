/*
 * Times raising an event to ten listeners, the same ten calls through plain std::function objects,
 * and resuming an endless coroutine by one step.
 */
#include "platform/base/Enumerator.h"
#include "platform/base/Event.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

struct Args {
    int value = 0;
};

struct Listener {
    long total = 0;
    void OnRaised(const void*, const Args& args) { total += args.value; }
};

constexpr int HandlerCount = 10;

void BM_EventRaise10(benchmark::State& state) {
    Base::Event<Args> event;
    std::vector<Listener> listeners(HandlerCount);
    // The event is given the address of each element, so the vector gets its full size first and
    // must not grow afterwards.
    for (auto& l : listeners) event.Add(&l, &Listener::OnRaised);
    for (auto _ : state) {
        event.Raise(nullptr, Args{1});
        // Makes the compiler treat the totals as read here, so the additions can't be merged
        // across iterations.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners.front().total);
}
BENCHMARK(BM_EventRaise10);

// The same handlers called straight from a vector of std::function: the floor an event can reach.
void BM_FunctionVector10(benchmark::State& state) {
    std::vector<Listener> listeners(HandlerCount);
    std::vector<std::function<void(const void*, const Args&)>> handlers;
    for (auto& l : listeners) handlers.emplace_back([&l](const void* s, const Args& a) { l.OnRaised(s, a); });
    for (auto _ : state) {
        const Args args{1};
        for (const auto& h : handlers) h(nullptr, args);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners.front().total);
}
BENCHMARK(BM_FunctionVector10);

Base::Enumerator Endless() {
    // Never returns, so every timed MoveNext resumes a live coroutine and none finds it finished.
    for (;;) co_yield nullptr;
}

void BM_EnumeratorMoveNext(benchmark::State& state) {
    Base::Enumerator routine = Endless();
    for (auto _ : state) benchmark::DoNotOptimize(routine.MoveNext());
}
BENCHMARK(BM_EnumeratorMoveNext);

} // namespace
