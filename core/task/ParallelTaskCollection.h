#pragma once

#include "core/task/TaskCollection.h"

#include <string>
#include <utility>
#include <vector>

namespace Com::Ombrix::Core {

// Every unfinished task gets one step per run step. A task that finishes is swapped behind the
// active ones, and the task swapped into its place is advanced in the same step.
class ParallelTaskCollection : public TaskCollection {
public:
    ParallelTaskCollection() : TaskCollection(_INITIAL_STACK_COUNT) {}
    explicit ParallelTaskCollection(std::string name) : TaskCollection(std::move(name), _INITIAL_STACK_COUNT) {}
    ParallelTaskCollection(std::string name, int initialSize) : TaskCollection(std::move(name), initialSize) {}
    ParallelTaskCollection(std::string name, const std::vector<Base::EnumeratorPtr>& tasks);

protected:
    bool RunTasks() override;

private:
    static constexpr int _INITIAL_STACK_COUNT = 3;
};

} // namespace Com::Ombrix::Core
