#pragma once

#include <span>
#include <string>
#include <vector>

namespace Com::Ombrix::Utils {

class NumberUtils {
public:
    static std::vector<int> ToArray(int number) { return {number}; }
    // "1.5m" from a million, "2.3k" from a thousand, else grouped ("999").
    static std::string FormatSuffix(int number);
    // Of a non-empty array.
    static double Max(std::span<const double> values);
};

} // namespace Com::Ombrix::Utils
