/*
 * Reads typed values out of decoded JSON with strict kind checks. The keyed readers fetch a value
 * through Required and hand it to the matching To function, which also serves single values and
 * list elements. Null is accepted by each To function, so a key must be present but may hold null.
 */
#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

#include <cstdint>
#include <limits>

namespace Com::Ombrix::WebService {

// Returns its argument, not a copy, so the result is valid only as long as the caller's value.
const nlohmann::json& JsonRecord::Object(const nlohmann::json& data) {
    if (!data.is_object()) throw Base::RecordError("the reply's data is not an object");
    return data;
}

int JsonRecord::Int(const nlohmann::json& object, const char* key) { return ToInt(Required(object, key), key); }

std::int64_t JsonRecord::Long(const nlohmann::json& object, const char* key) { return ToLong(Required(object, key), key); }

bool JsonRecord::Bool(const nlohmann::json& object, const char* key) { return ToBool(Required(object, key), key); }

std::string JsonRecord::Text(const nlohmann::json& object, const char* key) {
    return ToText(Required(object, key), key);
}

float JsonRecord::Float(const nlohmann::json& object, const char* key) { return ToFloat(Required(object, key), key); }

std::vector<int> JsonRecord::IntList(const nlohmann::json& object, const char* key) {
    return NullableIntList(object, key).value_or(std::vector<int>{});
}

std::optional<std::vector<int>> JsonRecord::NullableIntList(const nlohmann::json& object, const char* key) {
    const auto& value = Required(object, key);
    if (value.is_null()) return std::nullopt;
    if (!value.is_array()) throw Base::RecordError::WrongKind(key, "a list");
    std::vector<int> list;
    list.reserve(value.size());
    // A null element becomes 0, so [5, null] gives {5, 0}; one element of a wrong kind fails the
    // whole list.
    for (const auto& element : value) list.push_back(ToInt(element, key));
    return list;
}

int JsonRecord::ToInt(const nlohmann::json& value, const char* key) {
    constexpr auto Max = std::numeric_limits<int>::max();
    constexpr auto Min = std::numeric_limits<int>::min();
    if (value.is_null()) return 0;
    // Tested first because is_number_integer is also true for unsigned values.
    if (value.is_number_unsigned()) {
        if (const auto number = value.get<std::uint64_t>(); number <= Max) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        if (const auto number = value.get<std::int64_t>(); number >= Min && number <= Max) return static_cast<int>(number);
    }
    // Numbers out of range end here too, such as 2147483648, as does 3.0, which the JSON library
    // holds as a float.
    throw Base::RecordError::WrongKind(key, "an int");
}

std::int64_t JsonRecord::ToLong(const nlohmann::json& value, const char* key) {
    if (value.is_null()) return 0;
    if (value.is_number_unsigned()) {
        // 9223372036854775808 is one too large and falls through to the throw; a cast would turn
        // it negative.
        if (const auto number = value.get<std::uint64_t>(); number <= std::numeric_limits<std::int64_t>::max())
            return static_cast<std::int64_t>(number);
    } else if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    throw Base::RecordError::WrongKind(key, "a 64-bit int");
}

bool JsonRecord::ToBool(const nlohmann::json& value, const char* key) {
    if (value.is_null()) return false;
    if (value.is_boolean()) return value.get<bool>();
    throw Base::RecordError::WrongKind(key, "a bool");
}

std::string JsonRecord::ToText(const nlohmann::json& value, const char* key) {
    if (value.is_null()) return {};
    if (value.is_string()) return value.get<std::string>();
    // The number's JSON text: 42 gives "42" and 1.5 gives "1.5". Booleans, lists and objects are
    // refused.
    if (value.is_number()) return value.dump();
    throw Base::RecordError::WrongKind(key, "a text");
}

float JsonRecord::ToFloat(const nlohmann::json& value, const char* key) {
    if (value.is_null()) return 0;
    // Integers pass as well, but a float is exact only up to 24 bits: 16777217 reads as 16777216.
    if (!value.is_number()) throw Base::RecordError::WrongKind(key, "a number");
    return value.get<float>();
}

// Only absence throws; a null is returned for the caller to interpret. The reference points into
// `object`, which must outlive it.
const nlohmann::json& JsonRecord::Required(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) throw Base::RecordError::MissingKey(key);
    return *found;
}

} // namespace Com::Ombrix::WebService
