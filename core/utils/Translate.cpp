#include "core/utils/Translate.h"

namespace Com::Ombrix::Utils::Detail {

// The language manager is not built yet: until GlobalManager::languageManager()->Get(key) answers
// here, every key is a key without text.
std::string Translate(const std::string& key) { return key; }

} // namespace Com::Ombrix::Utils::Detail
