/*
 * Gathers the fields of a request as query text and as a form at once. The typed overloads turn a
 * value into text and pass it to Add, which appends to both, so they hold the same fields in the
 * same order.
 */
#include "webservice/http/RequestData.h"

#include <algorithm>
#include <stdexcept>

namespace Com::Ombrix::WebService {

void RequestData::AddField(const std::string& name, const std::string& value) {
    Add(name, value, Engine::Net::EscapeURL(value));
}

void RequestData::AddField(const std::string& name, int value) {
    const std::string text = std::to_string(value);
    Add(name, text, text);
}

void RequestData::AddField(const std::string& name, bool value) {
    const std::string text = value ? "true" : "false";
    Add(name, text, text);
}

std::string RequestData::GetUrlParameters() const {
    if (_stringBuilder.empty()) return {};
    // The trailing "&" is cut: "a=1&b=true&" gives "?a=1&b=true".
    return "?" + _stringBuilder.substr(0, _stringBuilder.size() - 1);
}

void RequestData::Add(const std::string& name, std::string value, const std::string& queryValue) {
    const bool taken = std::any_of(_fields.begin(), _fields.end(), [&](const auto& field) { return field.first == name; });
    // Nothing has been appended yet, so a refused field changes neither form.
    if (taken) throw std::invalid_argument("RequestData: the field \"" + name + "\" is already set");
    _fields.emplace_back(name, std::move(value));
    _stringBuilder += name + "=" + queryValue + "&";
}

} // namespace Com::Ombrix::WebService
