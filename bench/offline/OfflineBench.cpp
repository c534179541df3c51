// One full seeded game of each variant, engine and bots only: every seat, seat 0 included, is
// decided by the bot entry. Reports the time per bot decision.
#include "offline/QuintrelGameOffline.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Com::Ombrix::ServerOffline::Quintrel;

bool IsDecision(GamePhase phase) {
    switch (phase) {
    case GamePhase::TrumpShowPlayerActive:
    case GamePhase::TrumpSelectionPlayerActive:
    case GamePhase::TurnPlayerActive:
    case GamePhase::TurnLast:
    case GamePhase::BiddingActive: return true;
    default: return false;
    }
}

void BM_FullGame(benchmark::State& state) {
    static const CardManager deck;
    const int variant = static_cast<int>(state.range(0));
    std::int64_t decisions = 0;
    for (auto _ : state) {
        SeededRandomSource random(42);
        QuintrelGameOffline game(deck, random);
        game.init(variant, variant == 0 ? 500 : 1000);
        while (game.getPhase() != GamePhase::GameEnd) {
            decisions += IsDecision(game.getPhase()) ? 1 : 0;
            game.next();
        }
        benchmark::DoNotOptimize(game.getGamePoints());
    }
    state.counters["decisions"] = benchmark::Counter(static_cast<double>(decisions), benchmark::Counter::kAvgIterations);
    state.counters["per_decision"] =
        benchmark::Counter(static_cast<double>(decisions), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FullGame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
