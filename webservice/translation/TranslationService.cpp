/*
 * Requests the texts of one locale and offers the reply in two forms. Load hands the whole
 * response to its callback, while LoadTexts wraps Load and passes on just the raw text, or
 * nullopt. The locale becomes part of the path, so PathSegment escapes it first.
 */
#include "webservice/translation/TranslationService.h"

#include "webservice/translation/TranslationRecords.h"

#include "core/di/Container.h"

#include <string_view>

namespace Com::Ombrix::WebService::Translation {

namespace {

// The locale may come from the server's profile: escaped, it stays one path segment whatever it
// holds. Locale codes ("fr_FR", "pt-BR") pass unchanged.
std::string PathSegment(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string segment;
    segment.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte above 0x7F would be negative and the shift below would
        // index outside hex.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || c == '-' ||
            c == '_') {
            segment += c;
        } else {
            segment += '%';
            // High half first: byte 0xC3 gives 12 and 3, written as %C3.
            segment += hex[byte >> 4];
            segment += hex[byte & 0x0F];
        }
    }
    return segment;
}

} // namespace

void TranslationService::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&TranslationService::_wsManager);
}

void TranslationService::Load(const std::string& locale, int revision, WSManager::Action callback) {
    RequestData fields;
    fields.AddField("revision", revision);
    _wsManager->Load(std::move(callback), ContentType::Of<TranslationList>(), "translation/text/" + PathSegment(locale),
                     std::move(fields));
}

void TranslationService::LoadTexts(const std::string& locale, int revision, Reply reply) {
    Load(locale, revision, [reply = std::move(reply)](const Response& response) {
        // Both branches call reply, so the caller hears of a failure too.
        if (response.Code == ResponseCode::Ok && response.RawData) reply(response.RawData);
        else reply(std::nullopt);
    });
}

} // namespace Com::Ombrix::WebService::Translation
