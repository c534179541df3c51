/*
 * Shortens numbers by floating-point division, which keeps the fraction: 1500 becomes 1.5 and then
 * "1.5k". The million test comes first because such numbers also pass the thousand test.
 */
#include "core/utils/NumberUtils.h"

#include "platform/base/NumberFormat.h"

#include <algorithm>

namespace Com::Ombrix::Utils {

std::string NumberUtils::FormatSuffix(int number) {
    if (number >= 1000000) return Base::FormatNumber(number / 1000000.0, "0.#") + "m";
    if (number >= 1000) return Base::FormatNumber(number / 1000.0, "0.#") + "k";
    return Base::FormatNumber(number, "#,0");
}

double NumberUtils::Max(std::span<const double> values) { return *std::max_element(values.begin(), values.end()); }

} // namespace Com::Ombrix::Utils
