#pragma once

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

#include <nlohmann/json.hpp>

#include <vector>

// How the avatar records read their replies; shared by the record files of this folder only.
namespace Com::Ombrix::WebService::Avatar::Detail {

inline const nlohmann::json& Required(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) throw Base::RecordError::MissingKey(key);
    return *found;
}

// The avatar records take a non-zero number for true as well.
inline bool ToFlag(const nlohmann::json& value, const char* key) {
    if (value.is_number()) return value.get<double>() != 0;
    return JsonRecord::ToBool(value, key);
}

inline bool Flag(const nlohmann::json& object, const char* key) { return ToFlag(Required(object, key), key); }

// One record per element of a JSON array, in array order.
template <class Record>
std::vector<Record> RecordList(const nlohmann::json& data, const char* key) {
    if (!data.is_array()) throw Base::RecordError::WrongKind(key, "a list");
    std::vector<Record> records;
    records.reserve(data.size());
    for (const auto& element : data) records.emplace_back(element);
    return records;
}

} // namespace Com::Ombrix::WebService::Avatar::Detail
