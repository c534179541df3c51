#pragma once

#include "core/task/TaskCollection.h"

#include <string>
#include <utility>

namespace Com::Ombrix::Core {

// Tasks one after another in the order added; the next starts in the step in which the last ends.
class SerialTaskCollection : public TaskCollection {
public:
    SerialTaskCollection() : TaskCollection(_INITIAL_STACK_COUNT) {}
    explicit SerialTaskCollection(int initialSize) : TaskCollection(initialSize) {}
    explicit SerialTaskCollection(std::string name) : TaskCollection(std::move(name), _INITIAL_STACK_COUNT) {}
    SerialTaskCollection(std::string name, int initialSize) : TaskCollection(std::move(name), initialSize) {}

protected:
    bool RunTasks() override;

private:
    static constexpr int _INITIAL_STACK_COUNT = 1;
};

} // namespace Com::Ombrix::Core
