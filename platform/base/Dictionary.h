#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Base {

// A hash map that enumerates in the order game code sees with hash maps that keep their entries in
// one array with a free list: insertion order until a removal; after that a new key takes the most
// recently freed slot. Where that order shows (an iterated map after removals), use this.
//
// Removing during iteration is safe (the iterator moves on to the next live entry); adding during
// iteration keeps the iterator valid, though whether it visits the new entry is not defined, and
// references to entries do not survive an addition.
template <class K, class V, class Hash = std::hash<K>, class Equal = std::equal_to<K>>
class Dictionary {
public:
    using value_type = std::pair<const K, V>;

    template <bool Const>
    class Iterator {
    public:
        using Owner = std::conditional_t<Const, const Dictionary, Dictionary>;
        using iterator_category = std::forward_iterator_tag;
        using value_type = Dictionary::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iterator() = default;
        reference operator*() const { return *_owner->_slots[_index].entry; }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            ++_index;
            SkipFree();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) {
            return a.AtEnd() == b.AtEnd() && (a.AtEnd() || a._index == b._index);
        }

    private:
        friend class Dictionary;
        Iterator(Owner* owner, std::size_t index) : _owner(owner), _index(index) { SkipFree(); }
        bool AtEnd() const { return _owner == nullptr || _index >= _owner->_slots.size(); }
        void SkipFree() {
            while (!AtEnd() && !_owner->_slots[_index].entry) ++_index;
        }

        Owner* _owner = nullptr;
        std::size_t _index = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    std::size_t Count() const { return _index.size(); }
    bool ContainsKey(const K& key) const { return _index.contains(key); }

    // Throws std::invalid_argument when the key is already there.
    void Add(const K& key, V value) {
        if (ContainsKey(key)) throw std::invalid_argument("Dictionary::Add: the key is already present");
        Insert(key, std::move(value));
    }

    // Adds the key or replaces its value in place (its position stays).
    void Set(const K& key, V value) {
        if (V* existing = Find(key)) *existing = std::move(value);
        else Insert(key, std::move(value));
    }

    // The value, added as V() when the key is missing.
    V& operator[](const K& key) {
        if (V* existing = Find(key)) return *existing;
        return Insert(key, V());
    }

    // Throws std::out_of_range when the key is missing.
    const V& At(const K& key) const {
        const V* value = Find(key);
        if (!value) throw std::out_of_range("Dictionary::At: no such key");
        return *value;
    }

    bool TryGetValue(const K& key, V& value) const {
        const V* found = Find(key);
        if (found) value = *found;
        return found != nullptr;
    }

    V* Find(const K& key) {
        const auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_slots[it->second].entry->second;
    }
    const V* Find(const K& key) const { return const_cast<Dictionary*>(this)->Find(key); }

    bool Remove(const K& key) {
        const auto it = _index.find(key);
        if (it == _index.end()) return false;
        const std::size_t slot = it->second;
        _index.erase(it);
        _slots[slot].entry.reset();
        _slots[slot].nextFree = _freeList;
        _freeList = static_cast<std::ptrdiff_t>(slot);
        return true;
    }

    void Clear() {
        _slots.clear();
        _index.clear();
        _freeList = -1;
    }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        for (const auto& [key, value] : *this) keys.push_back(key);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        for (const auto& [key, value] : *this) values.push_back(value);
        return values;
    }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, _slots.size()); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, _slots.size()); }

private:
    struct Slot {
        std::optional<value_type> entry;
        std::ptrdiff_t nextFree = -1;
    };

    V& Insert(const K& key, V value) {
        std::size_t slot;
        if (_freeList >= 0) {
            slot = static_cast<std::size_t>(_freeList);
            _freeList = _slots[slot].nextFree;
        } else {
            slot = _slots.size();
            _slots.emplace_back();
        }
        _slots[slot].entry.emplace(key, std::move(value));
        _index.emplace(key, slot);
        return _slots[slot].entry->second;
    }

    std::vector<Slot> _slots;
    std::unordered_map<K, std::size_t, Hash, Equal> _index;
    std::ptrdiff_t _freeList = -1;
};

} // namespace Base
