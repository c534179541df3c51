#pragma once

#include "core/datastructures/NList.h"
#include "core/task/StructFriendlyStack.h"
#include "platform/base/Enumerator.h"
#include "platform/base/Event.h"

#include <exception>
#include <functional>
#include <string>

namespace Com::Ombrix::Core {

// A set of finite tasks advanced together as one enumerator. Each task sits at the bottom of its
// own stack, with the enumerators it is waiting on above it. Stacks are reused across runs, so a
// steady stream of work makes no new ones. Work is added only while the collection is not running.
class TaskCollection : public Base::IEnumerator {
public:
    enum class TaskState { doneIt = 0, continueIt = 1, yieldIt = 2 };

    // Raised when a run step finds every task finished.
    Base::Event<> onComplete;
    // Asked when a task throws: true (or no handler) ends the run; the exception propagates either way.
    std::function<bool(std::exception_ptr)> onException;

    bool isRunning() const { return _isRunning; }

    void Add(Base::EnumeratorPtr task);

    // One run step of the whole collection; true while tasks remain.
    bool MoveNext() override;
    // The enumerator on top of the stack that was advanced last.
    const Base::Yield& Current() const override;
    // Back to the start: every task without what it was waiting on, and reset.
    void Reset() override;
    // Forgets every task, keeping the stacks for reuse.
    void Clear();
    void Dispose() {}

    virtual std::string ToString() const;

protected:
    static constexpr int _INITIAL_STACK_SIZE = 1;

    explicit TaskCollection(int initialStackCount) : TaskCollection(std::string(), initialStackCount) {}
    TaskCollection(std::string name, int initialSize);

    // Advances every task it should in one run step; false when all have finished.
    virtual bool RunTasks() = 0;

    // Advances the top of one stack once and says what the runner should do next.
    TaskState Process(int stackIndex);

    DataStructures::NList<StructFriendlyStack> _listOfStacks;
    // Parallel: how many stacks at the end of the list finished in this run; serial: the task being run.
    int _stackOffset = 0;

private:
    bool _isRunning = false;
    int _stackIndex = 0;
    std::string _name;
    mutable Base::Yield _current;
};

} // namespace Com::Ombrix::Core
