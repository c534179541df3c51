/*
 * Typed reads over a map of std::any values. The getters look the key up with Find, then try the
 * stored types they accept with any_cast, which matches the exact type only; when none fits, the
 * caller's default comes back.
 */
#include "platform/base/Table.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace Base {

namespace {

template <class T>
std::optional<std::int64_t> Integer(const std::any& value) {
    if (const T* v = std::any_cast<T>(&value)) {
        if constexpr (std::is_unsigned_v<T>) {
            // A larger unsigned value would turn negative in the cast below, so it counts as no
            // integer.
            if (*v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        }
        return static_cast<std::int64_t>(*v);
    }
    return std::nullopt;
}

template <class... T>
std::optional<std::int64_t> AnyInteger(const std::any& value) {
    // The fold tries the types in order and keeps the first match.
    std::optional<std::int64_t> result;
    ((result = result ? result : Integer<T>(value)), ...);
    return result;
}

} // namespace

// The result points into the map: it holds until that entry is removed, and adding other keys does
// not move it.
const std::any* Table::Find(const std::string& key) const {
    const auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

int Table::GetInt(const std::string& key, int defaultValue) const {
    const auto* value = Find(key);
    if (!value) return defaultValue;
    const auto integer = AnyInteger<int, long, long long, short, signed char, unsigned, unsigned long,
                                    unsigned long long, unsigned short, unsigned char>(*value);
    // A stored long long of 3000000000 gives the default here, not a truncated number.
    if (!integer || *integer < std::numeric_limits<int>::min() || *integer > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(*integer);
}

float Table::GetFloat(const std::string& key, float defaultValue) const {
    return static_cast<float>(GetDouble(key, defaultValue));
}

double Table::GetDouble(const std::string& key, double defaultValue) const {
    const auto* value = Find(key);
    if (!value) return defaultValue;
    // Integers are not converted: an int 5 reads as the default.
    if (const auto* d = std::any_cast<double>(value)) return *d;
    if (const auto* f = std::any_cast<float>(value)) return *f;
    return defaultValue;
}

std::string Table::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto* value = Find(key);
    if (!value) return defaultValue;
    if (const auto* s = std::any_cast<std::string>(value)) return *s;
    if (const auto* c = std::any_cast<const char*>(value); c && *c != nullptr) return *c;
    return defaultValue;
}

} // namespace Base
