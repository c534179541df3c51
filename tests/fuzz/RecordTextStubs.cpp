// The league and arena records reach two helpers whose files link the translations, which this
// target leaves out: a name passes through as it is, and an epoch is counted as the product counts it.
#include "core/utils/DateTimeUtils.h"
#include "core/utils/NameUtils.h"

namespace Com::Ombrix::Utils {

std::string NameUtils::CheckName(const std::string& name, int) { return name; }

std::int64_t DateTimeUtils::GetEpoch(Base::DateTime dateTime) {
    return static_cast<std::int64_t>((dateTime - Base::DateTime::UnixEpoch()).TotalSeconds());
}

} // namespace Com::Ombrix::Utils
