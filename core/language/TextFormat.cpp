/*
 * Formats under the current culture; on a mismatch the caller gets its own copy of the raw format,
 * placeholders included, instead of a partial result.
 */
#include "core/language/TextFormat.h"

#include "platform/base/Culture.h"
#include "platform/engine/Debug.h"

namespace Com::Ombrix::Language {

std::string FormatTextWith(std::string_view format, std::span<const Base::FormatArg> args) {
    try {
        return Base::FormatWith(Base::Culture::Current(), format, args);
    } catch (const Base::FormatError& e) {
        Engine::Debug::LogWarning(std::string("A text does not fit its arguments and is shown unformatted: ") + e.what());
        return std::string(format);
    }
}

} // namespace Com::Ombrix::Language
