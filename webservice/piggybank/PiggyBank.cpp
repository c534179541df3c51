/*
 * Fills a piggy bank from the server's JSON in one pass; a missing required key or a null text
 * throws, so no half-read object reaches the caller.
 */
#include "webservice/piggybank/PiggyBank.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::PiggyBank {

namespace {

// Never null; a number is taken as its decimal text.
std::string Text(const nlohmann::json& object, const char* key) {
    const auto& value = JsonRecord::Required(object, key);
    // Checked before the conversion, so that null is reported as a wrong kind under its key.
    if (value.is_null()) throw Base::RecordError::WrongKind(key, "a text");
    return JsonRecord::ToText(value, key);
}

} // namespace

PiggyBank::PiggyBank(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    // Without the key the id stays -1, and PiggyBankManager::Buy refuses any id of 0 or less.
    if (object.contains("id")) _id = JsonRecord::Int(object, "id");
    _amount = JsonRecord::Int(object, "amount");
    _boostAmount = JsonRecord::Int(object, "boostAmount");
    _price = JsonRecord::Float(object, "price");
    _boostRemainTime = JsonRecord::Long(object, "boostRemainTime");
    _packageId = Text(object, "packageId");
    _link = Text(object, "link");
    _title = Text(object, "title");
    _description = Text(object, "description");
    _image = Text(object, "image");
    _thumbnail = Text(object, "thumbnail");
}

} // namespace Com::Ombrix::WebService::PiggyBank
