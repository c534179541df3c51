/*
 * Checks how the arena records read JSON replies: a test builds small JSON values, constructs a
 * record from them and looks at the fields. Item and Rank supply complete rows, so a test changes
 * or erases just the key it is about. The clock is shared by the whole process; one test pins it
 * and the fixture releases it. The last test holds the common rule that a missing or mistyped
 * required key throws Base::RecordError.
 */
#include "webservice/arena/ArenaRecords.h"

#include "platform/base/Clock.h"
#include "platform/base/DateTime.h"
#include "platform/base/RecordError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace Com::Ombrix::WebService::Arena;
using json = nlohmann::json;
using testing::ElementsAre;

// A complete item row without the optional picture. Here remainTime is a number of seconds still
// to run, not an instant.
json Item(int id) {
    return {{"id", id}, {"price", 500}, {"variantId", 2}, {"prizes", "100,50,20"}, {"remainTime", 120},
            {"status", 3}};
}

json Rank(int arenaId, int accountId, int position) {
    return {{"arenaId", arenaId}, {"accountId", accountId}, {"position", position}, {"name", "Alice"}, {"value", 9}};
}

class ArenaRecordsTest : public testing::Test {
protected:
    // Runs after a failed assertion too, so a pinned clock cannot leak into a later test.
    ~ArenaRecordsTest() override { Base::Clock::Reset(); }
};

TEST_F(ArenaRecordsTest, AnItemSplitsItsPrizesAndStoresItsEndAsAnInstant) {
    // Epoch second 1,000,000.7: the fraction is dropped and the end is one second early.
    Base::Clock::SetUtcNow(Base::DateTime::FromUnixTimeMilliseconds(1'000'000'700));
    const ArenaItem item(Item(4));
    EXPECT_EQ(item.Id, 4);
    EXPECT_EQ(item.Price, 500);
    EXPECT_EQ(item.VariantId, 2);
    EXPECT_THAT(item.Prizes, ElementsAre("100", "50", "20"));
    // 1,000,000 + 120 - 1 = 1,000,119. Despite its name, the field holds the end as an epoch
    // second, so it must not be counted down.
    EXPECT_EQ(item.RemainTime, 1'000'119);
    EXPECT_EQ(item.Status, ArenaStatus::Started);
    EXPECT_EQ(item.BackgroundImage, "") << "the picture is optional";

    auto single = Item(5);
    // A bare number is accepted where a text is usual and gives a list with one entry.
    single["prizes"] = 1000;
    single["image"] = "arena/5.png";
    const ArenaItem other(single);
    EXPECT_THAT(other.Prizes, ElementsAre("1000"));
    EXPECT_EQ(other.BackgroundImage, "arena/5.png");
}

TEST_F(ArenaRecordsTest, TablesKeepTheLastRowOfAnArenaListsKeepEveryRow) {
    // Arena 3 comes twice, with accounts 10 and 11, so the table ends with two entries for three
    // rows and the later row wins.
    const json rows = json::array({Rank(3, 10, 1), Rank(3, 11, 2), Rank(4, 12, 1)});
    const ArenaRankDict table(rows);
    ASSERT_EQ(table.ArenaRanks.size(), 2u);
    EXPECT_EQ(table.ArenaRanks.at(3).AccountId, 11);
    const ArenaRankList list(rows);
    ASSERT_EQ(list.ArenaRanks.size(), 3u);
    EXPECT_EQ(list.ArenaRanks[0].AccountId, 10);
    EXPECT_EQ(list.ArenaRanks[1].AccountId, 11);

    const ArenaStatisticList statistics(json::array({{{"arenaId", 3}, {"registers", 1}, {"jackpot", 5}},
                                                     {{"arenaId", 3}, {"registers", 2}, {"jackpot", 6}}}));
    // Keyed by arena id in spite of the name: the second row of arena 3 replaced the first.
    EXPECT_EQ(statistics.StatisticList.at(3).Registers, 2);
}

TEST_F(ArenaRecordsTest, MedalsAreKeptInReverseReplyOrder) {
    const ArenaMedalList medals(json::array({{{"image", "a"}, {"rank", 1}}, {{"image", "b"}, {"rank", 2}},
                                             {{"image", "c"}, {"rank", 3}}}));
    ASSERT_EQ(medals.Medals.size(), 3u);
    EXPECT_EQ(medals.Medals[0].Image, "c");
    EXPECT_EQ(medals.Medals[1].Image, "b");
    EXPECT_EQ(medals.Medals[2].Image, "a");
}

TEST_F(ArenaRecordsTest, AnUnnamedOrGuestRowShowsTheGuestName) {
    auto unnamed = Rank(3, 42, 1);
    unnamed.erase("name");
    EXPECT_EQ(ArenaRank(unnamed).Name(), "GUEST_NAME42") << "no translations are loaded here";
    auto guest = Rank(3, 42, 1);
    // For account 42 this name counts as a guest's and is replaced just like a missing one.
    guest["name"] = "Joueur42";
    EXPECT_EQ(ArenaRank(guest).Name(), "GUEST_NAME42");
    EXPECT_EQ(ArenaRank(Rank(3, 42, 1)).Name(), "Alice");

    const ArenaStatisticsAccount season(
        json{{"accountId", 7}, {"bestStreak", 4}, {"win", 3}, {"chipsWon", 900}, {"rank", 2}});
    EXPECT_EQ(season.Name(), "GUEST_NAME7");
    EXPECT_EQ(season.Medal, "");
    EXPECT_EQ(season.ChipWon, 900);
}

TEST_F(ArenaRecordsTest, AMissingOrMistypedRequiredKeyMakesTheReplyUnreadable) {
    // Both helpers take the object by value, so each case damages its own copy and the shared rows
    // stay complete.
    const auto without = [](json object, const char* key) {
        object.erase(key);
        return object;
    };
    const json account{{"arenaId", 3}, {"accountId", 7}, {"streak", 2}, {"status", 1}, {"reward", 50}};
    const auto with = [](json object, const char* key, json value) {
        object[key] = std::move(value);
        return object;
    };
    // The constructors sit in lambdas so that they run inside EXPECT_THROW below. The value 1.5
    // shows that a fraction is refused, not rounded, and the last case that one bad element
    // rejects the whole list.
    const struct {
        const char* name;
        std::function<void()> build;
    } cases[] = {
        {"item without id", [&] { (void)ArenaItem(without(Item(1), "id")); }},
        {"item without remainTime", [&] { (void)ArenaItem(without(Item(1), "remainTime")); }},
        {"item with a text price", [&] { (void)ArenaItem(with(Item(1), "price", "many")); }},
        {"item with a fractional end", [&] { (void)ArenaItem(with(Item(1), "remainTime", 1.5)); }},
        {"account without reward", [&] { (void)ArenaAccount(without(account, "reward")); }},
        {"rank without value", [&] { (void)ArenaRank(without(Rank(1, 2, 3), "value")); }},
        {"medal without image", [&] { (void)ArenaMedal(json{{"rank", 1}}); }},
        {"medal account without medal", [&] { (void)ArenaMedalAccount(json{{"accountId", 1}}); }},
        {"a list that is an object", [&] { (void)ArenaItemList(Item(1)); }},
        {"a list with a bad element",
         [&] { (void)ArenaAccountList(json::array({account, without(account, "arenaId")})); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.build(), Base::RecordError);
    }
}

} // namespace
