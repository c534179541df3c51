#pragma once

#include "core/utils/ParseInteger.h"
#include "platform/base/Format.h"
#include "platform/base/StringUtil.h"

#include <concepts>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Com::Ombrix::Utils {

// Collection helpers over std::vector, the game's lists and arrays alike.
class ListUtils {
public:
    // A copy the caller may change without touching the source.
    template <class T>
    static std::vector<T> ReadOnly(const std::vector<T>& list) {
        return list;
    }

    // One element per part between separators, empty parts kept as T's default; numbers are decimal
    // integers with blanks and a sign allowed. Throws std::invalid_argument for a part that is not.
    template <class T>
    static std::vector<T> Split(std::string_view text, char separator) {
        std::vector<T> result;
        for (const std::string& part : Base::Split(text, separator)) result.push_back(Convert<T>(part));
        return result;
    }
    template <class T>
    static std::vector<T> SplitToList(std::string_view text, char separator) {
        return Split<T>(text, separator);
    }

    // Takes up to `length` elements from `index` on out of the list and returns them; nothing when
    // the list is empty or the index is outside it.
    template <class T>
    static std::optional<std::vector<T>> SubList(std::vector<T>& list, int index, int length) {
        if (index < 0 || list.empty() || static_cast<std::size_t>(index) >= list.size()) return std::nullopt;
        const auto count = static_cast<int>(list.size());
        if (index + length - 1 >= count) length = count - index;
        const auto first = list.begin() + index;
        const auto last = first + std::max(length, 0);
        std::vector<T> taken(std::make_move_iterator(first), std::make_move_iterator(last));
        list.erase(first, last);
        return taken;
    }

    template <class T, class R>
    static void ClearThenAdd(std::unordered_set<T>& set, const R& collection) {
        set.clear();
        set.insert(std::begin(collection), std::end(collection));
    }
    template <class T, class R>
    static void ClearThenAdd(std::vector<T>& list, const R& collection) {
        list.assign(std::begin(collection), std::end(collection));
    }

    // Each element's text followed by the separator, with every separator at the end removed:
    // trailing empty elements vanish and an empty list gives "".
    template <class R>
    static std::string Join(const R& list, char separator) {
        std::string joined;
        for (const auto& element : list) joined.append(Base::Format("{0}", element)).push_back(separator);
        while (!joined.empty() && joined.back() == separator) joined.pop_back();
        return joined;
    }

    template <class T>
    static std::vector<T>& Swap(std::vector<T>& list, int a, int b) {
        std::swap(list.at(static_cast<std::size_t>(a)), list.at(static_cast<std::size_t>(b)));
        return list;
    }

    template <class T, class F>
    static auto ConvertAll(const std::vector<T>& list, F converter) {
        std::vector<std::invoke_result_t<F&, const T&>> converted;
        converted.reserve(list.size());
        for (const T& element : list) converted.push_back(converter(element));
        return converted;
    }

    template <class T>
    static std::optional<T> Last(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        return list.back();
    }

private:
    template <class T>
    static T Convert(const std::string& part) {
        if (part.empty()) return T{};
        if constexpr (std::is_convertible_v<const std::string&, T>) {
            return part;
        } else {
            static_assert(std::is_integral_v<T>, "Split reads texts and integers");
            const auto value = Detail::ParseInt64(part);
            if (!value || !std::in_range<T>(*value))
                throw std::invalid_argument("ListUtils::Split: \"" + part + "\" is not a number");
            return static_cast<T>(*value);
        }
    }
};

} // namespace Com::Ombrix::Utils
