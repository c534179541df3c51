/*
 * Runs the stack at _stackOffset until it yields nothing, then resumes it there next step; a
 * finished task moves the offset on, and the end of the list rewinds it to 0.
 */
#include "core/task/SerialTaskCollection.h"

namespace Com::Ombrix::Core {

bool SerialTaskCollection::RunTasks() {
    while (_stackOffset < _listOfStacks.Count()) {
        switch (Process(_stackOffset)) {
        case TaskState::continueIt:
            break;
        case TaskState::yieldIt:
            return true;
        case TaskState::doneIt:
            if (_listOfStacks[_stackOffset].count() > 1) _listOfStacks[_stackOffset].Pop();
            else ++_stackOffset;
            break;
        }
    }
    _stackOffset = 0;
    return false;
}

} // namespace Com::Ombrix::Core
