/*
 * Builds the chip and ruby records from a reply's data. A missing key or a value of the wrong kind
 * throws out of the constructor, so no half-filled record reaches a caller.
 */
#include "webservice/credit/CreditRecords.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::Credit {

namespace {

// Older servers send the flag as a number.
bool FlagOrNumber(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) throw Base::RecordError::MissingKey(key);
    // 0 is false and another number, such as 1, is true; null goes on to ToBool and reads as
    // false.
    if (found->is_number()) return found->get<double>() != 0;
    return JsonRecord::ToBool(*found, key);
}

} // namespace

AccountCredit::AccountCredit(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    IsVip = FlagOrNumber(object, "isVip");
    Credit = JsonRecord::Int(object, "credit");
}

AccountRuby::AccountRuby(const nlohmann::json& data) : Ruby(JsonRecord::Int(JsonRecord::Object(data), "ruby")) {}

} // namespace Com::Ombrix::WebService::Credit
