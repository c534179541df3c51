#pragma once

#include <nlohmann/json.hpp>

#include <any>

namespace Com::Ombrix::WebService {

// What the reply parser makes of a reply's "data": an int, a text, or a record built by its
// constructor from the decoded value (an absent "data" is passed as null). A conversion that fails
// throws.
class ContentType {
public:
    using Converter = std::any (*)(const nlohmann::json& data);

    // Null gives 0.
    static ContentType Integer();
    // Null gives nothing; a number gives its digits.
    static ContentType Text();
    template <class Record>
    static ContentType Of() {
        return ContentType(&Build<Record>);
    }

    // With no type (a request made without one) every conversion fails.
    ContentType() = default;

    std::any Convert(const nlohmann::json& data) const;

private:
    explicit ContentType(Converter convert) : _convert(convert) {}

    template <class Record>
    static std::any Build(const nlohmann::json& data) {
        return Record(data);
    }

    Converter _convert = nullptr;
};

} // namespace Com::Ombrix::WebService
