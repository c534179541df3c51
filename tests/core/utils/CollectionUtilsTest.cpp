/*
 * Feeds small literal inputs to the list, array and JSON helpers and compares the results with
 * fixed values. Much of it pins down edge cases: empty parts, ranges that run past the end,
 * numbers that do not fit and malformed text. Some helpers change their argument and others return
 * a copy, so several tests look at the source as well as the result.
 */
#include "core/utils/ArrayUtils.h"
#include "core/utils/JsonHelper.h"
#include "core/utils/ListUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Utils::ArrayUtils;
using Com::Ombrix::Utils::JsonHelper;
using Com::Ombrix::Utils::ListUtils;
using testing::ElementsAre;

TEST(ListUtilsTest, JoinDropsTrailingSeparators) {
    EXPECT_EQ(ListUtils::Join(std::vector<int>{1, 2, 3}, ','), "1,2,3");
    EXPECT_EQ(ListUtils::Join(std::vector<int>{}, ','), "");
    // The raw text would be "a;;b;;". Only separators at the end are dropped, so the inner empty
    // entry survives while trailing ones are lost and splitting would not bring them back.
    EXPECT_EQ(ListUtils::Join(std::vector<std::string>{"a", "", "b", "", ""}, ';'), "a;;b");
    EXPECT_EQ(ArrayUtils::Join(std::vector<int>{7, 8}, ';'), "7;8");
}

TEST(ListUtilsTest, SplitKeepsEmptyPartsAsDefaults) {
    EXPECT_THAT(ListUtils::Split<int>("1;;3", ';'), ElementsAre(1, 0, 3));
    // Blanks around a number and a leading plus are accepted.
    EXPECT_THAT(ListUtils::SplitToList<int>(" -4 ;+5", ';'), ElementsAre(-4, 5));
    EXPECT_THAT(ListUtils::Split<std::string>("a;;b", ';'), ElementsAre("a", "", "b"));
    EXPECT_THROW(ListUtils::Split<int>("1;x", ';'), std::invalid_argument);
    // 300 exceeds the 255 a byte can hold and is refused with the same exception as text that is
    // no number, rather than wrapped.
    EXPECT_THROW(ListUtils::Split<std::uint8_t>("300", ';'), std::invalid_argument);
}

TEST(ListUtilsTest, SubListTakesTheRunOutOfTheSource) {
    // A length beyond the end is cut short: from index 3 only 4 and 5 are left to take. An index
    // equal to the size, or a negative one, gives no list and leaves the source as it was.
    const struct {
        int index;
        int length;
        std::optional<std::vector<int>> taken;
        std::vector<int> left;
    } cases[] = {
        {3, 10, std::vector<int>{4, 5}, {1, 2, 3}},
        {1, 2, std::vector<int>{2, 3}, {1, 4, 5}},
        {5, 1, std::nullopt, {1, 2, 3, 4, 5}},
        {-1, 1, std::nullopt, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        // Built anew for each case, because a successful call removes elements from it.
        std::vector<int> source{1, 2, 3, 4, 5};
        EXPECT_EQ(ListUtils::SubList(source, c.index, c.length), c.taken) << c.index << "," << c.length;
        EXPECT_EQ(source, c.left) << c.index << "," << c.length;
    }
    std::vector<int> empty;
    EXPECT_EQ(ListUtils::SubList(empty, 0, 1), std::nullopt);
}

TEST(ListUtilsTest, ReadOnlyIsACopy) {
    std::vector<int> source{1, 2};
    std::vector<int> copy = ListUtils::ReadOnly(source);
    // Changing the result must not reach the source.
    copy.push_back(3);
    EXPECT_THAT(source, ElementsAre(1, 2));
}

TEST(ArrayUtilsTest, SortPointIsACopyHighestFirst) {
    const std::vector<int> scores{3, 9, 1};
    EXPECT_THAT(ArrayUtils::SortPoint(scores), ElementsAre(9, 3, 1));
    EXPECT_THAT(scores, ElementsAre(3, 9, 1));
}

TEST(ArrayUtilsTest, SortWithKeyMovesTheKeysAlong) {
    std::vector<int> ints{3, 1, 2};
    std::vector<std::uint8_t> intKeys{0, 1, 2};
    // Each key travels with its value: 1 had key 1, 2 had key 2 and 3 had key 0, so the keys end
    // as 1, 2, 0.
    ArrayUtils::SortWithKey(ints, intKeys, true);
    EXPECT_THAT(ints, ElementsAre(1, 2, 3));
    EXPECT_THAT(intKeys, ElementsAre(1, 2, 0));

    std::vector<double> reals{1.5, 3.5, 2.5};
    std::vector<std::uint8_t> realKeys{0, 1, 2};
    ArrayUtils::SortWithKey(reals, realKeys, false);
    EXPECT_THAT(reals, ElementsAre(3.5, 2.5, 1.5));
    EXPECT_THAT(realKeys, ElementsAre(1, 2, 0));

    std::vector<std::int16_t> shorts{1, 3, 2};
    std::vector<std::uint8_t> shortKeys{0, 1, 2};
    ArrayUtils::SortWithKey(shorts, shortKeys, true);
    EXPECT_THAT(shorts, ElementsAre(3, 2, 1)) << "for shorts asc sorts descending";
    EXPECT_THAT(shortKeys, ElementsAre(1, 2, 0));
}

TEST(ArrayUtilsTest, SubArrayPadsWithDefaults) {
    // The result always has the requested length here: two elements exist from index 1 on, and two
    // zeros fill the rest. SubList, by contrast, returns fewer.
    EXPECT_THAT(ArrayUtils::SubArray(std::vector<int>{1, 2, 3}, 1, 4), ElementsAre(2, 3, 0, 0));
    // The accented letter takes two bytes in UTF-8 but becomes one question mark, so replacement
    // works per character and not per byte.
    EXPECT_THAT(ArrayUtils::GetBytes("a\xC3\xA9"), ElementsAre('a', '?'));
}

// The JSON helpers find the two conversion functions below by argument type; the equality operator
// lets whole lists be compared.
struct BlockEntry {
    std::int64_t Time = 0;
    int Id = 0;
    friend bool operator==(const BlockEntry&, const BlockEntry&) = default;
};

// An ordered object keeps keys in the order of insertion, so Time is written before Id; the exact
// text comparison depends on it.
void to_json(nlohmann::ordered_json& json, const BlockEntry& entry) {
    json = {{"Time", entry.Time}, {"Id", entry.Id}};
}

// Reading with at throws when a key is missing, so an incomplete entry is not filled with
// defaults.
void from_json(const nlohmann::ordered_json& json, BlockEntry& entry) {
    json.at("Time").get_to(entry.Time);
    json.at("Id").get_to(entry.Id);
}

TEST(JsonHelperTest, ArraysAreWrappedInAnObjectKeepingTheKeyOrder) {
    const std::vector<BlockEntry> entries{{1766052000, 7}, {1766055600, 8}};
    const std::string json = JsonHelper::ArrayToJson(entries);
    EXPECT_EQ(json, R"({"array":[{"Time":1766052000,"Id":7},{"Time":1766055600,"Id":8}]})");
    // The result is an optional, which equals the list only if it holds a value.
    EXPECT_EQ(JsonHelper::JsonToArray<BlockEntry>(json), entries);
    EXPECT_EQ(JsonHelper::ArrayToJson(std::vector<BlockEntry>{}), R"({"array":[]})");
}

TEST(JsonHelperTest, TextWithoutTheArrayGivesNoneAndTextThatIsNotJsonThrows) {
    // Valid JSON without the expected key, or with a bare array at the top, gives an empty
    // optional. Text that breaks off halfway fails in the parser and throws instead.
    EXPECT_EQ(JsonHelper::JsonToArray<BlockEntry>("{}"), std::nullopt);
    EXPECT_EQ(JsonHelper::JsonToArray<BlockEntry>("[1,2]"), std::nullopt);
    EXPECT_THROW(JsonHelper::JsonToArray<BlockEntry>(R"({"array":[{"Time":1)"), nlohmann::json::parse_error);
    EXPECT_EQ(JsonHelper::FromJson<BlockEntry>(R"({"Time":5,"Id":6})"), (BlockEntry{5, 6}));
}

} // namespace
