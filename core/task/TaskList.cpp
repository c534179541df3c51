#include "core/task/TaskList.h"

#include "core/utils/TypeName.h"
#include "platform/engine/FrameRecorder.h"

#include <map>
#include <optional>
#include <string>
#include <typeindex>

#include <stdexcept>

namespace Com::Ombrix::Core {

namespace {

// Demangled once per type: a task's section is named on every step while frames are measured.
const std::string& TaskName(const Base::IEnumerator& task) {
    static std::map<std::type_index, std::string> names;
    const std::type_index type(typeid(task));
    auto it = names.find(type);
    if (it == names.end()) it = names.emplace(type, "task " + Utils::TypeName(typeid(task))).first;
    return it->second;
}

} // namespace

void TaskList::Add(Base::EnumeratorPtr task) {
    if (!task) throw std::invalid_argument("TaskList::Add: no task");
    _tasks.push_back(std::move(task));
}

bool TaskList::MoveNext() {
    if (_index >= _tasks.size()) {
        _index = 0;
        return true;
    }
    // Held here as well: the task may add to this list while it runs.
    const Base::EnumeratorPtr task = _tasks[_index];
    std::optional<Engine::FrameRecorder::Section> section;
    if (Engine::FrameRecorder::Measuring()) section.emplace(TaskName(*task));
    if (!task->MoveNext()) {
        // The next task slides into this place and is advanced within the same pass.
        _tasks.erase(_tasks.begin() + static_cast<std::ptrdiff_t>(_index));
        return false;
    }
    const Base::Yield& yielded = task->Current();
    switch (yielded.GetKind()) {
    case Base::Yield::Kind::Nothing:
        ++_index;
        break;
    case Base::Yield::Kind::Enumerator:
        // Not a wait: the new task runs beside the one that yielded it, first at the end of this pass.
        _tasks.push_back(yielded.Enumerator());
        ++_index;
        break;
    default:
        // Any other value asks for another step at once.
        break;
    }
    return false;
}

const Base::Yield& TaskList::Current() const {
    static const Base::Yield nothing;
    return _index < _tasks.size() ? _tasks[_index]->Current() : nothing;
}

} // namespace Com::Ombrix::Core
