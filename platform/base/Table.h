#pragma once

#include <any>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>

namespace Base {

// A string-keyed table of values of any kind, as popups take their data. Reads name the kind they
// want and fall back to a default when the key is missing or holds another kind, so a reader takes
// only the keys it knows.
class Table {
public:
    Table() = default;
    Table(std::initializer_list<std::pair<const std::string, std::any>> entries) : _values(entries) {}

    bool ContainsKey(const std::string& key) const { return _values.contains(key); }
    void Set(const std::string& key, std::any value) { _values[key] = std::move(value); }
    bool Remove(const std::string& key) { return _values.erase(key) > 0; }
    void Clear() { _values.clear(); }
    std::size_t Count() const { return _values.size(); }

    // The value as exactly T.
    template <class T>
    T Get(const std::string& key, T defaultValue = T()) const {
        const auto* value = Find(key);
        const T* typed = value ? std::any_cast<T>(value) : nullptr;
        return typed ? *typed : std::move(defaultValue);
    }

    // Any integer kind that fits (int, long, short, unsigned...).
    int GetInt(const std::string& key, int defaultValue = 0) const;
    // A float or a double.
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    double GetDouble(const std::string& key, double defaultValue = 0) const;
    bool GetBool(const std::string& key, bool defaultValue = false) const { return Get<bool>(key, defaultValue); }
    // A std::string or a C string.
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;

    const std::any* Find(const std::string& key) const;

private:
    std::unordered_map<std::string, std::any> _values;
};

} // namespace Base
