/*
 * Turns a reply body into a code and converted data. Parse works in stages: is the body JSON, is
 * it an object, which code applies, and, for Ok alone, does the data convert. An early return for
 * a body that is no object leaves the default service error in place, while a throw leaves the
 * caller without a Response.
 */
#include "webservice/core/Response.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

#include <algorithm>
#include <cctype>

namespace Com::Ombrix::WebService {

namespace {

UnreadableReply Unreadable(const std::string& rawData, const std::string& why) {
    return UnreadableReply("Cannot parse a reply of " + std::to_string(rawData.size()) + " bytes: " + why);
}

} // namespace

Response::Response(const std::string& rawData, const WebService::ContentType& contentType, int responseCode,
                   WebService::ForwardData forwardData)
    : ForwardData(std::move(forwardData)) {
    Parse(rawData, contentType, responseCode);
}

Response Response::Failed(WebService::ForwardData forwardData) {
    Response response;
    response.ForwardData = std::move(forwardData);
    return response;
}

void Response::Parse(const std::string& rawData, const WebService::ContentType& contentType, int responseCode) {
    const nlohmann::json reply = nlohmann::json::parse(rawData, nullptr, false);
    if (reply.is_discarded()) {
        // Blank text reads as no value at all; anything else that is not JSON is a service error.
        const bool blank = std::all_of(rawData.begin(), rawData.end(), [](unsigned char c) { return std::isspace(c); });
        if (blank) throw Unreadable(rawData, "no value");
        return;
    }
    // A bare null is valid JSON but counts as no value, unlike 5 or [], which keep code 500.
    if (reply.is_null()) throw Unreadable(rawData, "no value");
    if (!reply.is_object()) return;

    // Set before the code is examined, so a reply with an error code keeps its body too.
    RawData = rawData;
    const auto code = reply.find("code");
    try {
        // The HTTP status stands in only for an absent code: an explicit null reads as 0, so its
        // data is not converted.
        Code = static_cast<WebService::ResponseCode>(code == reply.end() ? responseCode : JsonRecord::ToInt(*code, "code"));
        if (Code != WebService::ResponseCode::Ok) return;
        // Stands in for missing data: Integer makes 0 of it, while a record that requires an
        // object throws.
        static const nlohmann::json none;
        const auto data = reply.find("data");
        Data = contentType.Convert(data == reply.end() ? none : *data);
    } catch (const Base::RecordError& e) {
        throw Unreadable(rawData, e.what());
    } catch (const std::exception&) {
        // Other messages may quote the data.
        throw Unreadable(rawData, "the data does not fit the requested type");
    }
}

} // namespace Com::Ombrix::WebService
