#pragma once

#include "platform/base/Enumerator.h"

#include <memory>

namespace Com::Ombrix::Core {

// Turns an engine wait into a task that can be polled: it runs, yielding nothing each step, until
// an engine routine started through TaskExecutor::RunRoutine has seen the wait end.
class YieldInstructionEnumerator final : public Base::IEnumerator {
public:
    explicit YieldInstructionEnumerator(std::shared_ptr<Base::YieldInstruction> instruction);

    bool MoveNext() override { return !*_isDone; }
    const Base::Yield& Current() const override;
    // Does not restart the wait.
    void Reset() override { *_isDone = false; }

private:
    // Shared with the routine, which may outlive this enumerator.
    std::shared_ptr<bool> _isDone = std::make_shared<bool>(false);
    std::shared_ptr<Base::YieldInstruction> _instruction;
};

} // namespace Com::Ombrix::Core
