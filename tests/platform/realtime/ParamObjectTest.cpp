/*
 * Checks ParamObject, the ordered and typed key-value container that messages carry. Values go in
 * through typed setters and must come back only through the getter of the same type, with a
 * default in every other case. Further tests cover the order of keys across replacement and
 * removal, lookup in a large object, deep comparison, and the text form. Order is part of an
 * object's value: Equals and Dump both depend on it.
 */
#include "platform/realtime/ParamObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using Platform::Realtime::ParamType;

ParamObjectPtr Object(std::initializer_list<std::pair<const char*, std::int32_t>> ints) {
    auto object = ParamObject::NewInstance();
    for (const auto& [key, value] : ints) object->PutInt(key, value);
    return object;
}

TEST(ParamObjectTest, ReadsEachTypeBackAndDefaultsOtherwise) {
    auto o = ParamObject::NewInstance();
    o->PutBool("bo", true);
    o->PutByte("by", 255);
    o->PutShort("sh", -32768);
    o->PutInt("in", std::numeric_limits<std::int32_t>::min());
    o->PutLong("lo", std::numeric_limits<std::int64_t>::max());
    o->PutDouble("do", 0.25);
    o->PutUtfString("ut", "Zoë");
    o->PutByteArray("ba", {0, 127, 128, 255});
    o->PutShortArray("sa", {-1, 2});
    o->PutIntArray("ia", {3, -4});
    o->PutUtfStringArray("ua", {"", "b"});
    o->PutParamObject("ob", Object({{"a", 1}}));
    o->PutParamObjectArray("oa", {Object({{"b", 2}})});

    EXPECT_TRUE(o->GetBool("bo"));
    EXPECT_EQ(o->GetByte("by"), 255);
    EXPECT_EQ(o->GetShort("sh"), -32768);
    EXPECT_EQ(o->GetInt("in"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(o->GetLong("lo"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(o->GetDouble("do"), 0.25);
    EXPECT_EQ(o->GetUtfString("ut"), "Zoë");
    EXPECT_EQ(o->GetByteArray("ba"), (std::vector<std::uint8_t>{0, 127, 128, 255}));
    // The same bytes read as signed: 128 becomes -128 and 255 becomes -1.
    EXPECT_EQ(o->GetSByteArray("ba"), (std::vector<std::int8_t>{0, 127, -128, -1}));
    EXPECT_EQ(o->GetShortArray("sa"), (std::vector<std::int16_t>{-1, 2}));
    EXPECT_EQ(o->GetIntArray("ia"), (std::vector<std::int32_t>{3, -4}));
    EXPECT_EQ(o->GetUtfStringArray("ua"), (std::vector<std::string>{"", "b"}));
    EXPECT_EQ(o->GetParamObject("ob")->GetInt("a"), 1);
    ASSERT_EQ(o->GetParamObjectArray("oa").size(), 1u);
    EXPECT_EQ(o->GetParamObjectArray("oa")[0]->GetInt("b"), 2);

    // A key of another type, and a missing key, read as the default; TypeOf tells them apart.
    EXPECT_EQ(o->GetInt("sh"), 0);
    EXPECT_EQ(o->GetUtfString("in"), "");
    // The byte holds 255, yet it is not converted to true: getters match the stored type exactly,
    // even where a conversion would be possible.
    EXPECT_FALSE(o->GetBool("by"));
    // An array of objects is a type of its own, so its first element does not stand in for a
    // single object.
    EXPECT_EQ(o->GetParamObject("oa"), nullptr);
    EXPECT_TRUE(o->GetIntArray("missing").empty());
    EXPECT_EQ(o->TypeOf("sh"), ParamType::Short);
    EXPECT_EQ(o->TypeOf("oa"), ParamType::ParamObjectArray);
    EXPECT_EQ(o->TypeOf("missing"), std::nullopt);
}

TEST(ParamObjectTest, KeepsInsertionOrderAndReplacesInPlace) {
    auto o = ParamObject::NewInstance();
    o->PutInt("c", 1);
    o->PutInt("a", 2);
    o->PutInt("b", 3);
    // Replacing changes both the type and the value but keeps the key's place between "c" and "b".
    o->PutUtfString("a", "now text");
    EXPECT_EQ(o->GetKeys(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(o->TypeOf("a"), ParamType::UtfString);

    EXPECT_TRUE(o->RemoveElement("c"));
    EXPECT_FALSE(o->RemoveElement("c"));
    // Once removed, a key has lost its place, so putting it back appends it at the end.
    o->PutInt("c", 4);
    EXPECT_EQ(o->GetKeys(), (std::vector<std::string>{"a", "b", "c"}));
}

// Large objects are looked up through an index; removals and replacements must keep it right.
TEST(ParamObjectTest, LargeObjectFindsEveryKeyAcrossRemovals) {
    auto o = ParamObject::NewInstance();
    for (int i = 0; i < 40; ++i) o->PutInt("k" + std::to_string(i), i);
    for (int i = 0; i < 40; i += 3) EXPECT_TRUE(o->RemoveElement("k" + std::to_string(i)));
    o->PutInt("k5", 500);
    // k0 went in the removal loop above, so this adds it anew at the end, while k5 was still there
    // and is replaced where it stands.
    o->PutInt("k0", 1000);
    for (int i = 0; i < 40; ++i) {
        const auto key = "k" + std::to_string(i);
        // Multiples of 3 were removed, except that k0 has come back since.
        const bool removed = i % 3 == 0 && i != 0;
        EXPECT_EQ(o->ContainsKey(key), !removed) << key;
        if (!removed) {
            EXPECT_EQ(o->GetInt(key), i == 5 ? 500 : i == 0 ? 1000 : i) << key;
        }
    }
    EXPECT_EQ(o->GetKeys().back(), "k0");
    // The loop removed 14 keys, from k0 to k39 in steps of 3. With k0 back, 13 are missing and 27
    // remain.
    EXPECT_EQ(o->Size(), 40u - 13u);
}

TEST(ParamObjectTest, EqualsComparesDeeplyAndByOrder) {
    const auto build = [](std::int32_t inner, bool swapped) {
        auto o = ParamObject::NewInstance();
        if (swapped) o->PutUtfString("y", "t");
        o->PutParamObjectArray("x", {Object({{"a", inner}})});
        if (!swapped) o->PutUtfString("y", "t");
        // NaN is not equal to itself under ==, so the first check below passes only if Equals
        // treats two such doubles as the same.
        o->PutDouble("d", std::nan(""));
        return o;
    };
    EXPECT_TRUE(build(1, false)->Equals(*build(1, false)));
    EXPECT_FALSE(build(1, false)->Equals(*build(2, false)));
    // Both objects hold the same entries with "x" and "y" exchanged, and that alone makes them
    // unequal.
    EXPECT_FALSE(build(1, false)->Equals(*build(1, true)));

    auto shorter = build(1, false);
    // "d" is the last entry, so the shorter object is a plain prefix of the full one. Comparing
    // both ways catches a loop that stops at the end of its own entries.
    shorter->RemoveElement("d");
    EXPECT_FALSE(build(1, false)->Equals(*shorter));
    EXPECT_FALSE(shorter->Equals(*build(1, false)));

    auto zero = ParamObject::NewInstance();
    zero->PutDouble("d", 0.0);
    auto negativeZero = ParamObject::NewInstance();
    negativeZero->PutDouble("d", -0.0);
    // The opposite of the NaN case: these two are equal under == but must differ here, so that a
    // lost sign is noticed.
    EXPECT_FALSE(zero->Equals(*negativeZero));
}

TEST(ParamObjectTest, DumpShowsKeysTypesAndValuesInOrder) {
    auto o = ParamObject::NewInstance();
    o->PutInt("a", -1);
    o->PutUtfString("b", "say \"hi\"\n");
    o->PutByteArray("c", {1, 255});
    o->PutDouble("d", 1.5);
    // A null element may be stored and dumped, although the codec refuses to encode one.
    o->PutParamObjectArray("e", {Object({{"x", 2}}), nullptr});
    o->PutBool("f", false);
    EXPECT_EQ(o->Dump(),
              R"({"a": int -1, "b": utf "say \"hi\"\u000a", "c": byte[] [1, 255], "d": double 1.5, )"
              R"("e": object[] [{"x": int 2}, null], "f": bool false})");
}

} // namespace
