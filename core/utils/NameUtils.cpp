/*
 * Swaps an empty or guest name for a translated one; the test is a substring search, so text
 * around "Joueur12" still matches for account 12.
 */
#include "core/utils/NameUtils.h"

#include "core/language/LanguageManager.h"
#include "platform/base/Format.h"

namespace Com::Ombrix::Utils {

std::string NameUtils::CheckName(const std::string& name, int accountId) {
    if (name.empty() || name.find(Base::Format("{0}{1}", _guestPrefix, accountId)) != std::string::npos)
        return Base::Format("{0}{1}", Language::Translate(std::string(_guestNameKey)), accountId);
    return name;
}

} // namespace Com::Ombrix::Utils
