#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Com::Ombrix::View::Component::Control::Scroll {

// A growable array that keeps its storage when cleared, so a list emptied and refilled on every
// refresh of a scroll view does not allocate again. Slots at and above Count may still hold old
// elements after Clear; the removing operations reset the slot they free to the default value.
// The indexer, Insert and RemoveAt trust their index (0 to Count - 1, 0 to Count for Insert).
template <class T>
class SmallList {
public:
    static constexpr int InitialCapacity = 64;

    int Count = 0;

    T& operator[](int i) { return data[static_cast<std::size_t>(i)]; }
    const T& operator[](int i) const { return data[static_cast<std::size_t>(i)]; }

    // A copy of the elements in order.
    std::vector<T> Items() const { return std::vector<T>(data.begin(), data.begin() + Count); }
    // The length of the storage; 0 while there is none.
    int Capacity() const { return static_cast<int>(data.size()); }

    void Clear() { Count = 0; }

    T First() const { return Count == 0 || data.empty() ? T{} : data[0]; }
    T Last() const { return Count == 0 || data.empty() ? T{} : data[static_cast<std::size_t>(Count - 1)]; }

    void Add(const T& item) {
        GrowWhenFull();
        data[static_cast<std::size_t>(Count)] = item;
        ++Count;
    }
    void AddStart(const T& item) { Insert(item, 0); }
    void Insert(const T& item, int index) {
        GrowWhenFull();
        for (int i = Count; i > index; --i) data[static_cast<std::size_t>(i)] = data[static_cast<std::size_t>(i - 1)];
        data[static_cast<std::size_t>(index)] = item;
        ++Count;
    }

    T RemoveStart() { return RemoveAt(0); }
    T RemoveAt(int index) {
        if (Count == 0 || data.empty()) return T{};
        T removed = data[static_cast<std::size_t>(index)];
        for (int i = index; i < Count - 1; ++i) data[static_cast<std::size_t>(i)] = data[static_cast<std::size_t>(i + 1)];
        --Count;
        data[static_cast<std::size_t>(Count)] = T{};
        return removed;
    }
    T Remove(const T& item) {
        const int index = IndexOf(item);
        return index < 0 ? T{} : RemoveAt(index);
    }
    T RemoveEnd() {
        if (Count == 0 || data.empty()) return T{};
        --Count;
        T removed = data[static_cast<std::size_t>(Count)];
        data[static_cast<std::size_t>(Count)] = T{};
        return removed;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

private:
    int IndexOf(const T& item) const {
        for (int i = 0; i < Count; ++i)
            if (data[static_cast<std::size_t>(i)] == item) return i;
        return -1;
    }
    void GrowWhenFull() {
        if (Count < Capacity()) return;
        std::vector<T> grown(static_cast<std::size_t>(std::max(Capacity() * 2, InitialCapacity)));
        std::copy(data.begin(), data.begin() + Count, grown.begin());
        data = std::move(grown);
    }

    std::vector<T> data;
};

} // namespace Com::Ombrix::View::Component::Control::Scroll
