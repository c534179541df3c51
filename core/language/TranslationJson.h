#pragma once

#include "core/language/LanguageManager.h"

#include <optional>
#include <stdexcept>
#include <string>

// The JSON of the translations, in the cache file and in the service's reply, apart from the
// manager so that the cache file's reader can be driven on its own.
namespace Com::Ombrix::Language {

// Text or a number's digits; none for an absent or null value.
template <class J>
std::optional<std::string> TextOf(const J& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    if (found->is_string()) return found->template get<std::string>();
    if (found->is_number()) return found->dump();
    throw std::invalid_argument(std::string("a translation's \"") + key + "\" is not a text");
}

template <class J>
void to_json(J& json, const TranslationElement& element) {
    json = J::object();
    json["name"] = element.name;
    if (element.content) json["content"] = *element.content;
    else json["content"] = nullptr;
}

template <class J>
void from_json(const J& json, TranslationElement& element) {
    if (!json.is_object()) throw std::invalid_argument("a translation is not an object");
    element.name = TextOf(json, "name").value_or("");
    element.content = TextOf(json, "content");
}

} // namespace Com::Ombrix::Language
