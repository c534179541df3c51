#pragma once

#include "platform/base/Enumerator.h"

#include <vector>

namespace Com::Ombrix::Core {

// A stack of enumerators kept by value inside a collection's list, so that reusing it allocates
// nothing; its array starts small and grows only when a task nests enumerators.
class StructFriendlyStack {
public:
    StructFriendlyStack() = default;
    explicit StructFriendlyStack(int stackSize);

    void Push(Base::EnumeratorPtr value);
    Base::EnumeratorPtr Pop();
    // The top entry; the stack must not be empty.
    Base::EnumeratorPtr& Peek();
    const Base::EnumeratorPtr& Peek() const;
    void Clear();

    int count() const { return _nextFreeStackIndex; }
    int Capacity() const { return static_cast<int>(_stack.size()); }
    bool IsValid() const { return !_stack.empty(); }

private:
    void CheckNotEmpty() const;

    std::vector<Base::EnumeratorPtr> _stack;  // its size is the array's length
    int _nextFreeStackIndex = 0;
};

} // namespace Com::Ombrix::Core
