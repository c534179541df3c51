#pragma once

#include <stdexcept>
#include <string>

namespace Base {

// Thrown by a record's constructor when a required key of the decoded message is missing or of the
// wrong kind; the REST client and the real-time dispatcher catch it and treat the message as unreadable.
class RecordError : public std::runtime_error {
public:
    explicit RecordError(const std::string& what) : std::runtime_error(what) {}
    static RecordError MissingKey(const std::string& key);
    static RecordError WrongKind(const std::string& key, const std::string& expected);
};

} // namespace Base
