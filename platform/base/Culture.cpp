/*
 * Keeps one process-wide Culture, created on first use, which SetCurrent overwrites in place for
 * everyone holding Current().
 */
#include "platform/base/Culture.h"

#include <utility>

namespace Base {

namespace {
Culture& CurrentCulture() {
    static Culture culture;
    return culture;
}
} // namespace

const Culture& Culture::Current() { return CurrentCulture(); }

void Culture::SetCurrent(Culture culture) { CurrentCulture() = std::move(culture); }

} // namespace Base
