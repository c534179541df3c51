/*
 * Steps the held task list on each Update and publishes RunRoutine, which starts coroutines on
 * this executor and throws once it is destroyed.
 */
#include "core/task/TaskExecutor.h"

#include "platform/engine/Ref.h"

#include <stdexcept>

namespace Com::Ombrix::Core {

void TaskExecutor::Process(TaskList& taskList) {
    // Repeats until MoveNext returns true, so a list that never does blocks the frame.
    while (!taskList.MoveNext()) {
    }
}

void TaskExecutor::Awake() {
    RunRoutine = [executor = Engine::Ref<TaskExecutor>(this)](Base::EnumeratorPtr routine) {
        if (!executor) throw std::logic_error("TaskExecutor has been destroyed");
        return executor->StartCoroutine(std::move(routine));
    };
}

void TaskExecutor::Update() {
    if (_taskList) Process(*_taskList);
}

} // namespace Com::Ombrix::Core
