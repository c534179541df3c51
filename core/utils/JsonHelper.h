#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Com::Ombrix::Utils {

// JSON through nlohmann::ordered_json, so the elements' keys keep the order their to_json writes.
// An element type provides to_json and from_json for it.
class JsonHelper {
public:
    // An array wrapped in an object: {"array":[...]}.
    template <class T>
    struct Wrapper {
        std::optional<std::vector<T>> array;
    };

    // Nothing for JSON without the key "array"; text that is not JSON, or elements that are not T,
    // throw nlohmann::json's errors.
    template <class T>
    static std::optional<std::vector<T>> JsonToArray(std::string_view json) {
        return nlohmann::ordered_json::parse(json).get<Wrapper<T>>().array;
    }
    template <class T>
    static std::string ArrayToJson(const std::vector<T>& array) {
        return nlohmann::ordered_json(Wrapper<T>{array}).dump();
    }
    template <class T>
    static T FromJson(std::string_view json) {
        return nlohmann::ordered_json::parse(json).get<T>();
    }
    template <class T>
    static std::string ToJson(const T& data) {
        return nlohmann::ordered_json(data).dump();
    }
};

template <class J, class T>
void to_json(J& json, const JsonHelper::Wrapper<T>& wrapper) {
    json = J::object();
    if (wrapper.array) json["array"] = *wrapper.array;
}

template <class J, class T>
void from_json(const J& json, JsonHelper::Wrapper<T>& wrapper) {
    if (json.is_object() && json.contains("array")) wrapper.array = json.at("array").template get<std::vector<T>>();
}

} // namespace Com::Ombrix::Utils
