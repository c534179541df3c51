/*
 * Keeps a stack for each task and advances them through RunTasks, which a subclass supplies to set
 * the order. RunTasks calls Process on a stack and acts on the returned TaskState, popping ended
 * enumerators itself. _stackOffset holds the subclass's progress through a run, while _stackIndex
 * remembers the last stack processed, for Current.
 */
#include "core/task/TaskCollection.h"

#include "core/utils/TypeName.h"

#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace Com::Ombrix::Core {

TaskCollection::TaskCollection(std::string name, int initialSize) : _name(std::move(name)) {
    _listOfStacks = DataStructures::NList<StructFriendlyStack>(initialSize);
    for (int i = 0; i < initialSize; ++i) _listOfStacks[i] = StructFriendlyStack(_INITIAL_STACK_SIZE);
}

void TaskCollection::Add(Base::EnumeratorPtr task) {
    if (!task) throw std::invalid_argument("TaskCollection::Add: no task");
    if (_listOfStacks.ReuseOneSlot()) {
        StructFriendlyStack& stack = _listOfStacks[_listOfStacks.Count() - 1];
        // A reused stack may still hold an earlier task, which must not end up beneath the new
        // one.
        stack.Clear();
        stack.Push(std::move(task));
        return;
    }
    StructFriendlyStack stack(_INITIAL_STACK_SIZE);
    stack.Push(std::move(task));
    _listOfStacks.Add(std::move(stack));
}

bool TaskCollection::MoveNext() {
    _isRunning = true;
    try {
        if (RunTasks()) return true;
        // Handlers run while isRunning() is still true, and an exception from one takes the same
        // path as a task's.
        onComplete.Raise(this);
        _isRunning = false;
        return false;
    } catch (...) {
        // A handler returning false leaves the collection marked as running, even though the
        // exception still reaches the caller.
        if (!onException || onException(std::current_exception())) _isRunning = false;
        throw;
    }
}

const Base::Yield& TaskCollection::Current() const {
    _current = Base::Yield();
    if (_stackIndex < _listOfStacks.Count()) {
        const StructFriendlyStack& stack = _listOfStacks[_stackIndex];
        if (stack.count() > 0) _current = Base::Yield::Of(stack.Peek());
    }
    return _current;
}

void TaskCollection::Reset() {
    _isRunning = false;
    for (int i = 0; i < _listOfStacks.Count(); ++i) {
        StructFriendlyStack& stack = _listOfStacks[i];
        if (stack.count() == 0) continue;
        while (stack.count() > 1) stack.Pop();
        // Only the task at the bottom is reset; the enumerators it was waiting on have been
        // dropped.
        stack.Peek()->Reset();
    }
    _stackIndex = 0;
    _stackOffset = 0;
}

void TaskCollection::Clear() {
    _isRunning = false;
    for (int i = 0; i < _listOfStacks.Count(); ++i) _listOfStacks[i].Clear();
    _listOfStacks.FastClear();
    _stackIndex = 0;
    _stackOffset = 0;
}

std::string TaskCollection::ToString() const { return _name.empty() ? Utils::TypeName(typeid(*this)) : _name; }

TaskCollection::TaskState TaskCollection::Process(int stackIndex) {
    _stackIndex = stackIndex;
    // Held here: the stack's slot may be rewritten while the task runs.
    const Base::EnumeratorPtr top = _listOfStacks[stackIndex].Peek();
    // The ended enumerator stays on its stack, so the runner can tell by the count whether it was
    // nested or the task itself.
    if (!top->MoveNext()) return TaskState::doneIt;
    const Base::Yield& yielded = top->Current();
    if (yielded.IsNothing()) return TaskState::yieldIt;
    // A nested enumerator is pushed and gets its first step within the same run step. Any other
    // non-empty yield is not waited for: the task simply continues.
    if (yielded.GetKind() == Base::Yield::Kind::Enumerator) _listOfStacks[stackIndex].Push(yielded.Enumerator());
    return TaskState::continueIt;
}

} // namespace Com::Ombrix::Core
