#pragma once

#include "core/language/LanguageManager.h"
#include "platform/base/Format.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace Com::Ombrix::Language {

// Fills in a composite format that is server data: a translation, or a text the server sent. Such
// a text may not fit the arguments given to it ("Round {0} of {1}" with one); it is then shown as
// it stands and the mismatch logged as a warning, and nothing is thrown.
std::string FormatTextWith(std::string_view format, std::span<const Base::FormatArg> args);

template <class... A> std::string FormatText(std::string_view format, const A&... args) {
    const std::array<Base::FormatArg, sizeof...(A)> boxed{Base::FormatArg(args)...};
    return FormatTextWith(format, boxed);
}

// The key's translation filled in as FormatText does.
template <class... A> std::string TranslateFormat(const std::string& key, const A&... args) {
    return FormatText(Translate(key), args...);
}

} // namespace Com::Ombrix::Language
