/*
 * Builds a challenge from the JSON object of a reply, reading each member through JsonRecord by
 * key; the status number is taken over without a range check.
 */
#include "webservice/challenge/ChallengeRecords.h"

#include "webservice/core/JsonRecord.h"

namespace Com::Ombrix::WebService::Challenge {

Challenge::Challenge(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Amount = JsonRecord::Int(object, "amount");
    Link = JsonRecord::Text(object, "link");
    Image = JsonRecord::Text(object, "image");
    Title = JsonRecord::Text(object, "title");
    Status = JsonRecord::Int(object, "status");
}

} // namespace Com::Ombrix::WebService::Challenge
