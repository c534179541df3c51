#pragma once

#include "core/task/TaskList.h"
#include "platform/base/Enumerator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Coroutine.h"

#include <functional>
#include <memory>

namespace Com::Ombrix::Core {

// Steps the task list once per frame, on its persistent engine object.
class TaskExecutor : public Engine::Behaviour {
public:
    // Starts an engine routine on the live executor; set when the executor is created.
    static inline std::function<Engine::Coroutine(Base::EnumeratorPtr)> RunRoutine;

    void Execute(std::shared_ptr<TaskList> taskList) { _taskList = std::move(taskList); }
    // One whole pass over the list, at once.
    static void Process(TaskList& taskList);

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<TaskList> _taskList;
};

} // namespace Com::Ombrix::Core
