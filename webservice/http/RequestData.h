#pragma once

#include "platform/net/WebRequest.h"

#include <string>

namespace Com::Ombrix::WebService {

// The fields of one call, kept both as a query text and as a form.
class RequestData {
public:
    // A text is URL-escaped in the query and kept as it is in the form; names are taken as they
    // are. A second field of one name throws std::invalid_argument.
    void AddField(const std::string& name, const std::string& value);
    void AddField(const std::string& name, const char* value) { AddField(name, std::string(value)); }
    void AddField(const std::string& name, int value);
    void AddField(const std::string& name, bool value);

    // "?" and the fields joined by "&"; empty without fields.
    std::string GetUrlParameters() const;
    const Engine::Net::FormFields& GetForm() const { return _fields; }

private:
    void Add(const std::string& name, std::string value, const std::string& queryValue);

    std::string _stringBuilder;  // per field: name "=" value "&"
    Engine::Net::FormFields _fields;
};

} // namespace Com::Ombrix::WebService
