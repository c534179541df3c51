/*
 * Words the messages for a missing key and for a wrongly typed one, quoting the key in both.
 */
#include "platform/base/RecordError.h"

namespace Base {

RecordError RecordError::MissingKey(const std::string& key) { return RecordError("missing required key \"" + key + "\""); }

RecordError RecordError::WrongKind(const std::string& key, const std::string& expected) {
    return RecordError("key \"" + key + "\" is not " + expected);
}

} // namespace Base
