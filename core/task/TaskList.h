#pragma once

#include "platform/base/Enumerator.h"

#include <utility>
#include <vector>

namespace Com::Ombrix::Core {

// The endless root tasks of the frame. One MoveNext advances one task; it returns true once the
// pass over the whole list is over, so a runner calls it until it does.
class TaskList final : public Base::IEnumerator {
public:
    template <class... Tasks>
    void Add(Tasks... tasks) {
        (Add(Base::EnumeratorPtr(std::move(tasks))), ...);
    }
    void Add(Base::EnumeratorPtr task);
    int count() const { return static_cast<int>(_tasks.size()); }

    bool MoveNext() override;
    const Base::Yield& Current() const override;
    void Reset() override {}

private:
    std::vector<Base::EnumeratorPtr> _tasks;
    std::size_t _index = 0;
};

} // namespace Com::Ombrix::Core
