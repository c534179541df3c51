/*
 * Reads the web payment form from JSON into nine text members. Each passes through RequiredText,
 * so a missing key or a null throws and no partly filled form comes into being.
 */
#include "webservice/purchase/Be2billPaymentInfo.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::Be2bill {

namespace {

// Unlike the general reading, a null is no empty text here: the reply is unreadable.
std::string RequiredText(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) throw Base::RecordError::MissingKey(key);
    // Missing and null are told apart, so the error names which of the two it was.
    if (found->is_null()) throw Base::RecordError::WrongKind(key, "a text, not null");
    return JsonRecord::ToText(*found, key);
}

} // namespace

Be2billPaymentInfo::Be2billPaymentInfo(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    _identifier = RequiredText(object, "identifier");
    _operationType = RequiredText(object, "operationType");
    _clientIdent = RequiredText(object, "clientIdent");
    _description = RequiredText(object, "description");
    _orderId = RequiredText(object, "orderId");
    _amount = RequiredText(object, "amount");
    _version = RequiredText(object, "version");
    _hash = RequiredText(object, "hash");
    // This key is all lower case, unlike "operationType"; JSON keys are matched by exact case.
    _extraData = RequiredText(object, "extradata");
}

} // namespace Com::Ombrix::WebService::Be2bill
