/*
 * Stores enumerators in an array that Pop and Clear never shrink; _nextFreeStackIndex is both the
 * entry count and the slot the next Push fills.
 */
#include "core/task/StructFriendlyStack.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Com::Ombrix::Core {

// Creates empty slots, not entries: count() starts at 0, and a negative size gives no array.
StructFriendlyStack::StructFriendlyStack(int stackSize) : _stack(static_cast<std::size_t>(std::max(stackSize, 0))) {}

void StructFriendlyStack::Push(Base::EnumeratorPtr value) {
    const int length = Capacity();
    if (_nextFreeStackIndex == length) {
        // Doubling up to 99 slots, then by a fifth; a stack without an array gets its first slot.
        const int grown = length <= 99 ? length * 2 : length * 6 / 5;
        // Capacity 64 grows to 128, then to 128 * 6 / 5 = 153. From 0, doubling gives 0, so length
        // + 1 supplies the first slot.
        _stack.resize(static_cast<std::size_t>(std::max(grown, length + 1)));
    }
    _stack[static_cast<std::size_t>(_nextFreeStackIndex++)] = std::move(value);
}

Base::EnumeratorPtr StructFriendlyStack::Pop() {
    CheckNotEmpty();
    // Leaving null behind drops the stack's hold on the enumerator, which would otherwise last
    // until the slot was overwritten.
    return std::exchange(_stack[static_cast<std::size_t>(--_nextFreeStackIndex)], nullptr);
}

Base::EnumeratorPtr& StructFriendlyStack::Peek() {
    CheckNotEmpty();
    return _stack[static_cast<std::size_t>(_nextFreeStackIndex - 1)];
}

const Base::EnumeratorPtr& StructFriendlyStack::Peek() const {
    CheckNotEmpty();
    return _stack[static_cast<std::size_t>(_nextFreeStackIndex - 1)];
}

void StructFriendlyStack::Clear() {
    std::fill(_stack.begin(), _stack.end(), nullptr);
    _nextFreeStackIndex = 0;
}

void StructFriendlyStack::CheckNotEmpty() const {
    if (_nextFreeStackIndex == 0) throw std::logic_error("IEnumeratorhe stack is empty");
}

} // namespace Com::Ombrix::Core
