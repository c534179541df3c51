#pragma once

#include "core/utils/ListUtils.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Com::Ombrix::Utils {

class ArrayUtils {
public:
    // As ListUtils::Join: the REST id lists are joined with ",".
    template <class R>
    static std::string Join(const R& array, char separator) {
        return ListUtils::Join(array, separator);
    }
    // A copy, highest first.
    static std::vector<int> SortPoint(const std::vector<int>& scores);
    template <class T>
    static std::vector<T>& Swap(std::vector<T>& array, int a, int b) {
        return ListUtils::Swap(array, a, b);
    }
    // `length` elements from `offset` on, defaults past the end of the source.
    template <class T>
    static std::vector<T> SubArray(const std::vector<T>& array, int offset, int length) {
        std::vector<T> sub(static_cast<std::size_t>(length));
        for (std::size_t i = 0; i < sub.size(); ++i) {
            const std::size_t source = static_cast<std::size_t>(offset) + i;
            if (offset >= 0 && source < array.size()) sub[i] = array[source];
        }
        return sub;
    }

    // Bubble sorts of the values in place, every exchange applied to the keys at the same two
    // positions. `asc` sorts ascending for ints and reals but, for shorts, descending.
    static void SortWithKey(std::vector<std::int16_t>& values, std::vector<std::uint8_t>& keys, bool asc);
    static void SortWithKey(std::vector<double>& values, std::vector<std::uint8_t>& keys, bool asc);
    static void SortWithKey(std::vector<int>& values, std::vector<std::uint8_t>& keys, bool asc);

    // One byte per character, "?" for a character outside ASCII.
    static std::vector<std::uint8_t> GetBytes(std::string_view text);
    static std::vector<int> ArrayByteToArrayInt(const std::vector<std::uint8_t>& bytes);
};

} // namespace Com::Ombrix::Utils
