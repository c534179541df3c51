#pragma once

#include <string>

namespace Base {

// The number symbols that formatting and parsing use. The current culture starts as the invariant
// one; the app sets the device's so that prices and day counts read as the player expects.
struct Culture {
    std::string DecimalSeparator = ".";
    std::string GroupSeparator = ",";

    static Culture Invariant() { return Culture{}; }
    static const Culture& Current();
    static void SetCurrent(Culture culture);
};

} // namespace Base
