#pragma once

#include "webservice/core/ContentType.h"
#include "webservice/core/ResponseCode.h"
#include "webservice/http/ForwardData.h"

#include <any>
#include <optional>
#include <stdexcept>
#include <string>

namespace Com::Ombrix::WebService {

// A reply that cannot be read: no JSON value at all, or data that cannot be built into the
// requested type. Its message gives the body's size, never its content.
class UnreadableReply : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One parsed reply of the envelope {"code": int, "data": value}.
class Response {
public:
    // A body that is JSON but not an object, or not JSON at all, gives code 500 and no data. A
    // reply without "code" takes the HTTP status. Data is converted only for code 200. Throws
    // UnreadableReply.
    Response(const std::string& rawData, const WebService::ContentType& contentType, int responseCode,
             WebService::ForwardData forwardData);

    // A call that got no usable reply at all: code 500 and no data, as a body that is not JSON.
    static Response Failed(WebService::ForwardData forwardData);

    WebService::ResponseCode Code = WebService::ResponseCode::ServiceError;
    // The converted data: none unless Code is 200.
    std::any Data;
    // The body, once it has been read as a JSON object.
    std::optional<std::string> RawData;
    WebService::ForwardData ForwardData;

    // The data as T, or null when it holds nothing or something else.
    template <class T>
    const T* DataAs() const {
        return std::any_cast<T>(&Data);
    }

private:
    Response() = default;
    void Parse(const std::string& rawData, const WebService::ContentType& contentType, int responseCode);
};

} // namespace Com::Ombrix::WebService
