/*
 * Sorts scores and value-key pairs and converts text and bytes to arrays. The paired sorts share
 * one template that moves both arrays in step, while SortPoint leaves its input untouched.
 */
#include "core/utils/ArrayUtils.h"

#include "platform/base/Utf16.h"

#include <algorithm>
#include <functional>

namespace Com::Ombrix::Utils {

namespace {
template <class T>
void BubbleSortWithKey(std::vector<T>& values, std::vector<std::uint8_t>& keys, bool ascending) {
    // Each pass carries its last-ranked value to the end, so the next pass can stop one place
    // earlier.
    for (std::size_t end = values.size(); end > 1; --end) {
        bool exchanged = false;
        for (std::size_t i = 0; i + 1 < end; ++i) {
            // Equal neighbours stay put, which keeps their keys in the original order.
            if (ascending ? values[i] <= values[i + 1] : values[i] >= values[i + 1]) continue;
            std::swap(values[i], values[i + 1]);
            // at() throws std::out_of_range if an exchange reaches past the keys.
            std::swap(keys.at(i), keys.at(i + 1));
            exchanged = true;
        }
        if (!exchanged) return;
    }
}
} // namespace

std::vector<int> ArrayUtils::SortPoint(const std::vector<int>& scores) {
    std::vector<int> sorted = scores;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    return sorted;
}

void ArrayUtils::SortWithKey(std::vector<std::int16_t>& values, std::vector<std::uint8_t>& keys, bool asc) {
    BubbleSortWithKey(values, keys, !asc);
}

void ArrayUtils::SortWithKey(std::vector<double>& values, std::vector<std::uint8_t>& keys, bool asc) {
    BubbleSortWithKey(values, keys, asc);
}

void ArrayUtils::SortWithKey(std::vector<int>& values, std::vector<std::uint8_t>& keys, bool asc) {
    BubbleSortWithKey(values, keys, asc);
}

std::vector<std::uint8_t> ArrayUtils::GetBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    // Counted per code point, not per input byte: a two-byte character gives one "?".
    for (const char32_t c : Base::ToUtf32(text)) bytes.push_back(c < 0x80 ? static_cast<std::uint8_t>(c) : '?');
    return bytes;
}

std::vector<int> ArrayUtils::ArrayByteToArrayInt(const std::vector<std::uint8_t>& bytes) {
    return std::vector<int>(bytes.begin(), bytes.end());
}

} // namespace Com::Ombrix::Utils
