/*
 * Starts a routine that waits on the instruction and then sets a flag the enumerator polls, so the
 * wait is handed over at construction rather than at the first MoveNext.
 */
#include "core/task/YieldInstructionEnumerator.h"

#include "core/task/TaskExecutor.h"

#include <stdexcept>
#include <utility>

namespace Com::Ombrix::Core {

namespace {
// Taken by value: the coroutine keeps its own hold on both.
Base::Enumerator WaitOnce(std::shared_ptr<Base::YieldInstruction> instruction, std::shared_ptr<bool> isDone) {
    co_yield instruction;
    *isDone = true;
}
} // namespace

YieldInstructionEnumerator::YieldInstructionEnumerator(std::shared_ptr<Base::YieldInstruction> instruction)
    : _instruction(std::move(instruction)) {
    if (!TaskExecutor::RunRoutine) throw std::logic_error("YieldInstructionEnumerator needs a TaskExecutor");
    TaskExecutor::RunRoutine(WaitOnce(_instruction, _isDone).Share());
}

const Base::Yield& YieldInstructionEnumerator::Current() const {
    static const Base::Yield nothing;
    return nothing;
}

} // namespace Com::Ombrix::Core
