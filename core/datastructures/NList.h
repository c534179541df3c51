#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Com::Ombrix::Core::DataStructures {

template <class T> class NList;

namespace Detail {
template <class> struct IsSharedPtr : std::false_type {};
template <class P> struct IsSharedPtr<std::shared_ptr<P>> : std::true_type {};
template <class E> struct Element { using type = E; };
template <class P> struct Element<std::shared_ptr<P>> { using type = P; };
} // namespace Detail

// Walks a list without allocating. Sees elements written in place, not those added after it began.
template <class T>
class NListEnumerator {
public:
    NListEnumerator(const NList<T>& list, int size) : _list(&list), _size(size) {}

    bool MoveNext() {
        if (_counter >= _size) {
            _current = T{};
            return false;
        }
        _current = (*_list)[_counter++];
        return true;
    }
    const T& Current() const { return _current; }
    void Reset() { _counter = 0; }
    void Dispose() {
        _list = nullptr;
        _size = 0;
    }

private:
    // The list rather than its array, which a later Add may replace.
    const NList<T>* _list;
    int _counter = 0;
    int _size;
    T _current{};
};

// A read-only view over a list: it shows later changes to the list, and offers no way to make them.
template <class T>
class NReadOnlyList {
public:
    explicit NReadOnlyList(const NList<T>& list) : _list(&list) {}

    static NReadOnlyList DefaultList() { return NReadOnlyList(NList<T>::DefaultList()); }

    int Count() const { return _list->Count(); }
    const T& operator[](int index) const { return (*_list)[index]; }
    int IndexOf(const T& item) const { return _list->IndexOf(item); }
    bool Contains(const T& item) const { return _list->Contains(item); }
    void CopyTo(std::span<T> array, int arrayIndex) const { _list->CopyTo(array, arrayIndex); }
    NListEnumerator<T> GetEnumerator() const { return _list->GetEnumerator(); }
    auto begin() const { return _list->begin(); }
    auto end() const { return _list->end(); }

private:
    const NList<T>* _list;
};

// A growable array list with direct access to its backing array. Slots from Count up to the
// capacity may still hold earlier elements, so that they can be reused without being remade.
template <class T>
class NList {
public:
    static constexpr int MIN_SIZE = 0;

    NList() = default;
    explicit NList(int initialSize) : _buffer(static_cast<std::size_t>(std::max(initialSize, MIN_SIZE))) {}
    NList(const T* items, int count) : _buffer(items, items + count), _count(count) {}
    template <class Range>
        requires(!std::is_same_v<std::remove_cvref_t<Range>, NList> && !std::is_integral_v<Range>)
    explicit NList(const Range& items, int extraSize = 0) {
        _buffer.reserve(std::size(items) + static_cast<std::size_t>(extraSize));
        _buffer.assign(std::begin(items), std::end(items));
        _count = static_cast<int>(_buffer.size());
        _buffer.resize(_buffer.size() + static_cast<std::size_t>(extraSize));
    }
    // A copy holds the other list's elements only, with no spare capacity.
    NList(const NList& other) : NList(other.ToArrayFast(), other._count) {}
    NList& operator=(const NList& other) {
        if (this != &other) *this = NList(other);
        return *this;
    }
    NList(NList&&) noexcept = default;
    NList& operator=(NList&&) noexcept = default;

    static const NList& DefaultList() {
        static const NList empty;
        return empty;
    }

    // A list whose spare slots hold `initialSize` new U objects, ready to be reused; Count is 0.
    // For a list of std::shared_ptr<P>, U is P or a class derived from it.
    template <class U = typename Detail::Element<T>::type>
    static NList PreFill(int initialSize) {
        NList list(initialSize);
        for (auto& slot : list._buffer) {
            if constexpr (Detail::IsSharedPtr<T>::value) slot = std::make_shared<U>();
            else slot = U();
        }
        return list;
    }

    int Count() const { return _count; }
    int Capacity() const { return static_cast<int>(_buffer.size()); }

    // Checked against the capacity, not the count: spare slots are reachable on purpose.
    T& operator[](int index) { return _buffer.at(static_cast<std::size_t>(index)); }
    const T& operator[](int index) const { return _buffer.at(static_cast<std::size_t>(index)); }

    void Add(const T& item) { Emplace(item); }
    void Add(T&& item) { Emplace(std::move(item)); }

    void AddRange(const T* items, int count) {
        if (count == 0) return;
        EnsureCapacity(_count + count);
        std::copy(items, items + count, _buffer.begin() + _count);
        _count += count;
    }
    void AddRange(const NList& items) { AddRange(items.ToArrayFast(), items._count); }
    template <class Range>
        requires(!std::is_same_v<std::remove_cvref_t<Range>, NList>)
    void AddRange(const Range& items) {
        EnsureCapacity(_count + static_cast<int>(std::size(items)));
        for (const auto& item : items) _buffer[static_cast<std::size_t>(_count++)] = item;
    }

    void Insert(int index, T item) {
        CheckIndex(index, _count + 1);
        if (_count == Capacity()) GrowByOne();
        std::move_backward(_buffer.begin() + index, _buffer.begin() + _count, _buffer.begin() + _count + 1);
        _buffer[static_cast<std::size_t>(index)] = std::move(item);
        ++_count;
    }

    int IndexOf(const T& item) const {
        const auto end = _buffer.begin() + _count;
        const auto found = std::find(_buffer.begin(), end, item);
        return found == end ? -1 : static_cast<int>(found - _buffer.begin());
    }
    bool Contains(const T& item) const { return IndexOf(item) != -1; }

    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index == -1) return false;
        RemoveAt(index);
        return true;
    }

    void RemoveAt(int index) {
        CheckIndex(index, _count);
        --_count;
        if (index == _count) return;
        std::move(_buffer.begin() + index + 1, _buffer.begin() + _count + 1, _buffer.begin() + index);
        _buffer[static_cast<std::size_t>(_count)] = T{};
    }

    bool UnorderedRemove(const T& item) {
        const int index = IndexOf(item);
        if (index == -1) return false;
        UnorderedRemoveAt(index);
        return true;
    }

    // True when another element (the former last one) now stands at `index`.
    bool UnorderedRemoveAt(int index) {
        CheckIndex(index, _count);
        --_count;
        auto& last = _buffer[static_cast<std::size_t>(_count)];
        if (index == _count) {
            last = T{};
            return false;
        }
        _buffer[static_cast<std::size_t>(index)] = std::move(last);
        last = T{};
        return true;
    }

    // Copies the elements that follow the group onto the group's place; Count is left as it was.
    void UnorderedRemoveRange(int groupStart, int groupEnd) {
        const int length = groupEnd - groupStart;
        if (groupStart < 0 || length < 0 || groupEnd + length > Capacity())
            throw std::out_of_range("NList range out of range");
        std::copy(_buffer.begin() + groupEnd, _buffer.begin() + groupEnd + length, _buffer.begin() + groupStart);
    }

    void FastClear() { _count = 0; }
    void Clear() {
        std::fill(_buffer.begin(), _buffer.end(), T{});
        _count = 0;
    }

    // Counts the next spare slot, whatever it holds.
    bool ReuseOneSlot() {
        if (_count >= Capacity()) return false;
        ++_count;
        return true;
    }

    // The element of a slot at or beyond Count; true when there is one to reuse.
    bool Reuse(int index, T& result) const {
        if (index < 0 || index >= Capacity()) {
            result = T{};
            return false;
        }
        result = _buffer[static_cast<std::size_t>(index)];
        if constexpr (IsNullable) return result != nullptr;
        else return true;
    }

    // Stores at `index` (below the capacity; the list does not grow) and makes it the last element.
    void FastSet(int index, T item) {
        CheckIndex(index, Capacity());
        _buffer[static_cast<std::size_t>(index)] = std::move(item);
        _count = index + 1;
    }

    void Release() {
        _count = 0;
        _buffer = {};
    }

    void Resize(int newSize) {
        newSize = std::max(newSize, 0);
        _buffer.resize(static_cast<std::size_t>(newSize));
        _buffer.shrink_to_fit();
        _count = newSize;
    }
    void Trim() {
        if (Capacity() > _count) Resize(_count);
    }

    void Swap(int i, int j) {
        CheckIndex(i, Capacity());
        CheckIndex(j, Capacity());
        std::swap(_buffer[static_cast<std::size_t>(i)], _buffer[static_cast<std::size_t>(j)]);
    }

    void Sort() { std::sort(begin(), end()); }
    template <class Compare>
    void Sort(Compare compare) { std::sort(begin(), end(), compare); }

    void CopyTo(std::span<T> array, int arrayIndex) const {
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) + static_cast<std::size_t>(_count) > array.size())
            throw std::out_of_range("NList::CopyTo: the array is too small");
        std::copy(begin(), end(), array.begin() + arrayIndex);
    }
    std::vector<T> ToArray() const { return std::vector<T>(begin(), end()); }
    // The backing array itself: Capacity() slots, of which the first Count() are in use.
    T* ToArrayFast() { return _buffer.data(); }
    const T* ToArrayFast() const { return _buffer.data(); }

    NReadOnlyList<T> AsReadOnly() const { return NReadOnlyList<T>(*this); }
    NListEnumerator<T> GetEnumerator() const { return NListEnumerator<T>(*this, _count); }

    auto begin() { return _buffer.begin(); }
    auto end() { return _buffer.begin() + _count; }
    auto begin() const { return _buffer.begin(); }
    auto end() const { return _buffer.begin() + _count; }

private:
    static constexpr bool IsNullable = std::is_pointer_v<T> || Detail::IsSharedPtr<T>::value;

    template <class U>
    void Emplace(U&& item) {
        if (_count == Capacity()) GrowByOne();
        _buffer[static_cast<std::size_t>(_count++)] = std::forward<U>(item);
    }

    // 0 -> 2 -> 6 -> 14 -> 30: twice the old capacity plus 2.
    void GrowByOne() { Reallocate(Capacity() * 2 + 2); }

    void EnsureCapacity(int needed) {
        if (needed <= Capacity()) return;
        int capacity = std::max(Capacity(), 1);
        while (capacity < needed) capacity *= 2;
        Reallocate(capacity);
    }

    void Reallocate(int capacity) {
        std::vector<T> buffer(static_cast<std::size_t>(capacity));
        std::move(_buffer.begin(), _buffer.begin() + _count, buffer.begin());
        _buffer = std::move(buffer);
    }

    static void CheckIndex(int index, int limit) {
        if (index < 0 || index >= limit) throw std::out_of_range("NList index out of range");
    }

    std::vector<T> _buffer;  // its size is the capacity
    int _count = 0;
};

} // namespace Com::Ombrix::Core::DataStructures
