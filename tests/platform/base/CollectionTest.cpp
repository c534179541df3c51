/*
 * Checks the base containers: a dictionary with a defined order, a table of mixed values read by
 * type, and a weak reference. The dictionary tests pin down how freed slots are reused and what a
 * loop may change while it runs, since callers can see both. The table tests separate the lenient
 * typed getters from the exact Get, and show that a failed read gives the fallback and does not
 * throw.
 */
#include "platform/base/Dictionary.h"
#include "platform/base/Table.h"
#include "platform/base/WeakReference.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Dict = Base::Dictionary<std::string, int>;

std::vector<std::string> Order(const Dict& d) { return d.Keys(); }

TEST(DictionaryTest, InsertionOrderUntilRemovalThenMostRecentlyFreedSlotFirst) {
    Dict d;
    for (const char* key : {"a", "b", "c", "d"}) d.Add(key, 0);
    EXPECT_EQ(Order(d), (std::vector<std::string>{"a", "b", "c", "d"}));

    // Leaves holes at positions 1 and 3. The holes form a stack, so 3 is filled before 1, and a
    // new key can therefore appear ahead of older ones.
    d.Remove("b");
    d.Remove("d");
    d.Add("e", 0);  // takes d's slot, freed last
    d.Add("f", 0);  // then b's
    d.Add("g", 0);  // no free slot left: appended
    EXPECT_EQ(Order(d), (std::vector<std::string>{"a", "f", "c", "e", "g"}));

    d.Set("c", 5);  // replacing keeps the position
    d["h"] = 1;
    EXPECT_EQ(Order(d), (std::vector<std::string>{"a", "f", "c", "e", "g", "h"}));
    EXPECT_EQ(d.At("c"), 5);

    // Filling starts at the front again, so z precedes y; handing out the old slots last-first
    // could turn them round.
    d.Clear();
    d.Add("z", 0);
    d.Add("y", 0);
    EXPECT_EQ(Order(d), (std::vector<std::string>{"z", "y"}));
}

TEST(DictionaryTest, LookupsAndErrors) {
    Dict d;
    d.Add("one", 1);
    int value = -1;
    EXPECT_TRUE(d.TryGetValue("one", value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(d.TryGetValue("two", value));
    // A failed lookup leaves the output argument as it was.
    EXPECT_EQ(value, 1);
    EXPECT_THROW(d.Add("one", 2), std::invalid_argument);
    EXPECT_THROW(d.At("two"), std::out_of_range);
    // Reading a missing key with brackets inserts it with the value 0, hence the count of 2. The
    // throwing lookup has to come before this line.
    EXPECT_EQ(d["two"], 0);
    EXPECT_EQ(d.Count(), 2u);
    EXPECT_TRUE(d.Remove("one"));
    EXPECT_FALSE(d.Remove("one"));
    EXPECT_FALSE(d.ContainsKey("one"));
    EXPECT_EQ(d.Count(), 1u);
}

TEST(DictionaryTest, RemovingAndAddingWhileIteratingIsSafe) {
    Dict d;
    for (int i = 0; i < 6; ++i) d.Add(std::to_string(i), i);
    std::vector<int> seen;
    for (auto& [key, value] : d) {
        seen.push_back(value);
        value *= 10;
        // Value is a reference and already multiplied: for entry 2 it is 20, so the key removed is
        // 20 / 10 + 1 = 3. That is why 1, 3 and 5 are not visited.
        if (value % 20 == 0) d.Remove(std::to_string(value / 10 + 1));  // the next one
        if (value == 40)
            for (int i = 10; i < 50; ++i) d.Add(std::to_string(i), i);  // grows the storage
    }
    // Just the first three visits are fixed; whether the loop reaches keys added during it is left
    // open.
    EXPECT_EQ((std::vector<int>(seen.begin(), seen.begin() + 3)), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(d.At("4"), 40);
    EXPECT_FALSE(d.ContainsKey("5"));
}

TEST(TableTest, TypedReadsFallBackOnMissingOrOtherKinds) {
    int calls = 0;
    const Base::Table table{{"title", std::string("Hello")},
                            {"tabIndex", 2},
                            {"long", 7L},
                            {"huge", 1LL << 40},
                            {"rate", 0.5},
                            {"isOkeButton", true},
                            {"cstr", "text"},
                            {"handler", std::function<void()>([&] { ++calls; })}};
    EXPECT_EQ(table.GetString("title"), "Hello");
    EXPECT_EQ(table.GetString("cstr"), "text");
    EXPECT_EQ(table.GetString("tabIndex", "none"), "none");
    EXPECT_EQ(table.GetInt("tabIndex"), 2);
    // A wider integer is accepted as long as its value fits an int, while a string or a missing
    // key gives the fallback. GetBool does not treat 2 as true.
    EXPECT_EQ(table.GetInt("long"), 7);
    EXPECT_EQ(table.GetInt("huge", -1), -1);  // does not fit
    EXPECT_EQ(table.GetInt("title", -1), -1);
    EXPECT_EQ(table.GetInt("missing", 9), 9);
    EXPECT_FLOAT_EQ(table.GetFloat("rate"), 0.5f);
    EXPECT_TRUE(table.GetBool("isOkeButton"));
    EXPECT_FALSE(table.GetBool("tabIndex"));
    EXPECT_EQ(table.Get<long>("long"), 7L);
    EXPECT_EQ(table.Get<int>("long", 3), 3);  // Get wants exactly that kind
    // Calls the function that was found. The fallback does nothing, so a count of 1 proves the
    // stored handler ran.
    table.Get<std::function<void()>>("handler", [] {})();
    EXPECT_EQ(calls, 1);
}

TEST(TableTest, SetReplacesAndRemoveDrops) {
    Base::Table table;
    table.Set("k", 1);
    // Replaces the value together with its kind.
    table.Set("k", std::string("v"));
    EXPECT_EQ(table.GetString("k"), "v");
    EXPECT_TRUE(table.ContainsKey("k"));
    EXPECT_TRUE(table.Remove("k"));
    EXPECT_FALSE(table.Remove("k"));
    EXPECT_EQ(table.Count(), 0u);
}

TEST(WeakReferenceTest, ReadsEmptyOnceTheTargetIsGone) {
    auto target = std::make_shared<int>(4);
    Base::WeakReference<int> ref(target);
    EXPECT_TRUE(ref.IsAlive());
    EXPECT_EQ(*ref.Target(), 4);
    // This was the sole lasting owner, so the int is destroyed here.
    target.reset();
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(ref.Target(), nullptr);
    EXPECT_FALSE(Base::WeakReference<int>().IsAlive());
}

} // namespace
