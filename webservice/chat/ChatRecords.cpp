/*
 * Parses the chat replies into records, throwing when a payload does not have the required shape.
 */
#include "webservice/chat/ChatRecords.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"

namespace Com::Ombrix::WebService::Chat {

Sentence::Sentence(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Id = JsonRecord::Int(object, "id");
    const auto content = object.find("content");
    if (content == object.end()) throw Base::RecordError::MissingKey("content");
    if (content->is_null()) throw Base::RecordError::WrongKind("content", "a text");
    // A string is taken as it is, since dump would put quotes around it; other values become their
    // JSON text, so the number 12 gives "12".
    Content = content->is_string() ? content->get<std::string>() : content->dump();
}

SentenceList::SentenceList(const nlohmann::json& data) {
    if (!data.is_array()) throw Base::RecordError("the payload is not a list");
    // One bad element throws out of the constructor, so no partial list results.
    for (const auto& element : data) Sentences.emplace_back(element);
}

MuteStatus::MuteStatus(const nlohmann::json& data) : IsMuted(JsonRecord::Bool(JsonRecord::Object(data), "isMuted")) {}

} // namespace Com::Ombrix::WebService::Chat
