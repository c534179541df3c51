#include "core/language/TranslationJson.h"
#include "core/utils/JsonHelper.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

// The input is a translation cache file as the disk gives it back, read as the manager reads it:
// a list that reads is written again and reads back the same; anything else throws a standard
// exception, after which the manager fetches the texts anew.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Com::Ombrix::Language::TranslationElement;
    using Com::Ombrix::Utils::JsonHelper;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto list = JsonHelper::JsonToArray<TranslationElement>(text);
        if (!list) return 0;
        const auto again = JsonHelper::JsonToArray<TranslationElement>(JsonHelper::ArrayToJson(*list));
        if (!again || again->size() != list->size()) __builtin_trap();
        for (std::size_t i = 0; i < list->size(); ++i)
            if ((*again)[i].name != (*list)[i].name || (*again)[i].content != (*list)[i].content) __builtin_trap();
    } catch (const std::exception&) {
    }
    return 0;
}
