/*
 * Builds news records from the server's JSON and rejects a payload of the wrong shape by throwing.
 * NewsList walks the array and constructs one News per element, which reads its keys through
 * JsonRecord or the two local helpers. The helpers separate a missing key, which is an error, from
 * a null value, which is accepted as empty.
 */
#include "webservice/news/News.h"

#include "webservice/core/JsonRecord.h"

#include "core/utils/DateTimeUtils.h"
#include "platform/base/RecordError.h"

#include <cstdint>

namespace Com::Ombrix::WebService::News {

namespace {

// Text or null; a number is refused here, unlike the usual text read.
std::string NullableText(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) throw Base::RecordError::MissingKey(key);
    if (found->is_null()) return {};
    if (!found->is_string()) throw Base::RecordError::WrongKind(key, "text");
    return found->get<std::string>();
}

std::optional<Base::DateTime> EpochMilliseconds(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) throw Base::RecordError::MissingKey(key);
    // Null passes here and becomes 0 below; a fraction such as 1.5 or a quoted number is refused.
    if (!found->is_null() && !found->is_number_integer()) throw Base::RecordError::WrongKind(key, "an integer");
    const std::int64_t milliseconds = found->is_null() ? 0 : found->get<std::int64_t>();
    // Null and 0 both mean no time, so neither turns into a date in 1970.
    if (milliseconds == 0) return std::nullopt;
    // A double holds whole numbers exactly up to 2^53, far above present-day millisecond
    // timestamps.
    return Utils::DateTimeUtils::JavaTimeStampToDateTime(static_cast<double>(milliseconds));
}

} // namespace

News::News(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Id = JsonRecord::Int(object, "id");
    Title = NullableText(object, "title");
    Summary = NullableText(object, "summary");
    Content = NullableText(object, "content");
    Image = NullableText(object, "image");
    Thumbnail = NullableText(object, "thumbnail");
    Target = NullableText(object, "target");
    StartTime = EpochMilliseconds(object, "startTime");
    EndTime = EpochMilliseconds(object, "endTime");
    HasRead = JsonRecord::Bool(object, "hasRead");
}

NewsList::NewsList(const nlohmann::json& data) {
    if (!data.is_array()) throw Base::RecordError("the payload is not a list");
    // One bad element throws out of the loop, so the list is parsed whole or not at all.
    for (const auto& element : data) ListNews.emplace_back(element);
}

} // namespace Com::Ombrix::WebService::News
