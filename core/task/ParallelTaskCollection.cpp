/*
 * Advances the active stacks in turn within one run step, keeping finished ones at the end of the
 * list, where _stackOffset counts them.
 */
#include "core/task/ParallelTaskCollection.h"

namespace Com::Ombrix::Core {

ParallelTaskCollection::ParallelTaskCollection(std::string name, const std::vector<Base::EnumeratorPtr>& tasks)
    : TaskCollection(std::move(name), static_cast<int>(tasks.size())) {
    for (const auto& task : tasks) Add(task);
}

bool ParallelTaskCollection::RunTasks() {
    int index = 0;
    while (index < _listOfStacks.Count() - _stackOffset) {
        // Process peeks at the stack, which throws when it is empty.
        if (_listOfStacks[index].count() == 0) {
            ++index;
            continue;
        }
        switch (Process(index)) {
        case TaskState::continueIt:
            // The index stays put, so the same task goes on until it yields nothing or ends.
            break;
        case TaskState::yieldIt:
            ++index;
            break;
        case TaskState::doneIt:
            if (_listOfStacks[index].count() > 1) {
                // A nested enumerator ended: the task waiting on it resumes in this step.
                _listOfStacks[index].Pop();
                break;
            }
            const int lastActive = _listOfStacks.Count() - _stackOffset - 1;
            // With three active stacks and the first one done, stacks 0 and 2 swap and the offset
            // becomes 1. The index is not advanced, so the swapped-in task still gets its step.
            if (index != lastActive) _listOfStacks.Swap(index, lastActive);
            ++_stackOffset;
            break;
        }
    }
    if (_listOfStacks.Count() - _stackOffset > 0) return true;
    _stackOffset = 0;
    return false;
}

} // namespace Com::Ombrix::Core
