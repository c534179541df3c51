#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService {

// How reply records read their keys. A required key that is missing, or holds a value of another
// kind, throws Base::RecordError; a JSON null reads as 0, false or empty text.
class JsonRecord {
public:
    // The decoded value, which must be an object.
    static const nlohmann::json& Object(const nlohmann::json& data);

    static int Int(const nlohmann::json& object, const char* key);
    // A value beyond the signed 64-bit range is refused, never wrapped.
    static std::int64_t Long(const nlohmann::json& object, const char* key);
    static bool Bool(const nlohmann::json& object, const char* key);
    // A number reads as its digits.
    static std::string Text(const nlohmann::json& object, const char* key);
    static float Float(const nlohmann::json& object, const char* key);
    // A list of ints; null reads as empty.
    static std::vector<int> IntList(const nlohmann::json& object, const char* key);
    // A list of ints where null means "not given" rather than empty.
    static std::optional<std::vector<int>> NullableIntList(const nlohmann::json& object, const char* key);

    // The same reads of one value; `key` names it in the error.
    static int ToInt(const nlohmann::json& value, const char* key);
    static std::int64_t ToLong(const nlohmann::json& value, const char* key);
    static bool ToBool(const nlohmann::json& value, const char* key);
    static std::string ToText(const nlohmann::json& value, const char* key);
    static float ToFloat(const nlohmann::json& value, const char* key);

    // The value of a key that must be there, of any kind.
    static const nlohmann::json& Required(const nlohmann::json& object, const char* key);
};

} // namespace Com::Ombrix::WebService
