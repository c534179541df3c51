// One frame of the task runner: the three endless root tasks, one of which steps 20 finite tasks
// in a parallel collection and refills it when they have all finished, as the HTTP queue does.
// The tasks do no work of their own, so the time is the runner's.

#include "core/task/ParallelTaskCollection.h"
#include "core/task/TaskExecutor.h"
#include "core/task/TaskList.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Com::Ombrix::Core;

class Endless final : public Base::IEnumerator {
public:
    bool MoveNext() override { return true; }
    const Base::Yield& Current() const override { return _nothing; }
    void Reset() override {}

private:
    Base::Yield _nothing;
};

class Finite final : public Base::IEnumerator {
public:
    explicit Finite(int steps) : _steps(steps) {}
    bool MoveNext() override { return _done++ < _steps; }
    const Base::Yield& Current() const override { return _nothing; }
    void Reset() override { _done = 0; }

private:
    Base::Yield _nothing;
    int _steps;
    int _done = 0;
};

class Queue final : public Base::IEnumerator {
public:
    explicit Queue(int tasks) {
        for (int i = 0; i < tasks; ++i) _work.push_back(std::make_shared<Finite>(4 + i % 4));
        Refill();
    }
    bool MoveNext() override {
        if (!_collection.MoveNext()) {
            _collection.Clear();
            Refill();
        }
        return true;
    }
    const Base::Yield& Current() const override { return _nothing; }
    void Reset() override {}

private:
    void Refill() {
        for (const auto& task : _work) {
            task->Reset();
            _collection.Add(task);
        }
    }

    Base::Yield _nothing;
    std::vector<Base::EnumeratorPtr> _work;
    ParallelTaskCollection _collection{"queue", 3};
};

void BM_TaskRunnerFrame(benchmark::State& state) {
    TaskList list;
    list.Add(std::make_shared<Endless>(), std::make_shared<Queue>(20), std::make_shared<Endless>());
    for (auto _ : state) TaskExecutor::Process(list);
}
BENCHMARK(BM_TaskRunnerFrame);

} // namespace
