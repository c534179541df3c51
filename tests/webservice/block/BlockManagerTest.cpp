/*
 * Checks the block list as a round trip between memory, storage and its two events. The fixture
 * empties the preferences, freezes the clock and subscribes before a test seeds storage and signs
 * in with Initialize, since the stored list is read only there. Both listeners write to one call
 * log and append what storage held at that moment, so a single comparison shows which event came
 * and that the write was done before it. Stored text is compared character by character, so the
 * helper that builds it has to match the manager's own output in key order and spacing.
 */
#include "webservice/block/BlockManager.h"

#include "core/storage/StorageManager.h"
#include "platform/base/Clock.h"
#include "platform/engine/Prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using Com::Ombrix::WebService::Block::BlockManager;
using testing::ElementsAre;

// 2025-06-01 12:00:00 UTC, and half a second later.
constexpr std::int64_t Now = 1748779200;

// The fallback text lets a key that was never written be told from a stored empty list.
std::string Stored() { return StorageManager::Load(StorageKey::BlockAccount, "<none>"); }

// Entries({{10, 1}, {20, 2}}) gives {"array":[{"Time":10,"Id":1},{"Time":20,"Id":2}]}, times being
// whole Unix seconds.
std::string Entries(std::initializer_list<std::pair<std::int64_t, int>> entries) {
    std::string text = R"({"array":[)";
    for (const auto& [time, id] : entries) {
        // The text ends in '[' before the first entry and in '}' after one, so a comma lands only
        // between entries.
        if (text.back() == '}') text += ',';
        text += R"({"Time":)" + std::to_string(time) + R"(,"Id":)" + std::to_string(id) + "}";
    }
    return text + "]}";
}

class BlockManagerTest : public testing::Test {
protected:
    BlockManagerTest() {
        Engine::Prefs::DeleteAll();
        // The half second matters twice: an entry that ends at exactly Now is already over, and a
        // block made now has a fraction to lose when it is stored.
        Base::Clock::SetUtcNow(Base::DateTime::FromUnixTimeMilliseconds(Now * 1000 + 500));
        (void)blocks.BlockUserHander.Add([this](const void* sender, const int& id) {
            EXPECT_EQ(sender, &blocks);
            calls.push_back("block " + std::to_string(id) + " " + Stored());
        });
        (void)blocks.UnblockUserHander.Add([this](const void* sender, const int& id) {
            EXPECT_EQ(sender, &blocks);
            calls.push_back("unblock " + std::to_string(id) + " " + Stored());
        });
    }
    // The clock and the preferences are static, so a changed value would reach the next test.
    ~BlockManagerTest() override {
        Base::Clock::Reset();
        Engine::Prefs::DeleteAll();
    }

    BlockManager blocks;
    std::vector<std::string> calls;
};

TEST_F(BlockManagerTest, SignInDropsTheBlocksThatAreOverAndStoresTheRest) {
    // Against a clock of Now + 0.5, account 1 ended an hour ago, 3 half a second ago, and 4 has
    // half a second left.
    StorageManager::Save(StorageKey::BlockAccount,
                         Entries({{Now - 3600, 1}, {Now + 3600, 2}, {Now, 3}, {Now + 1, 4}}));
    blocks.Initialize();
    EXPECT_FALSE(blocks.HasBlocked(1));
    EXPECT_TRUE(blocks.HasBlocked(2));
    EXPECT_FALSE(blocks.HasBlocked(3)) << "the fraction of the current second counts";
    EXPECT_TRUE(blocks.HasBlocked(4));
    EXPECT_EQ(Stored(), Entries({{Now + 3600, 2}, {Now + 1, 4}}));
    EXPECT_THAT(calls, testing::IsEmpty());

    blocks.Initialize();
    EXPECT_EQ(Stored(), Entries({{Now + 3600, 2}, {Now + 1, 4}})) << "a second sign-in reads the list once";
    blocks.Remove(2);
    EXPECT_FALSE(blocks.HasBlocked(2));
}

TEST_F(BlockManagerTest, NothingStoredLoadsAndWritesNothing) {
    blocks.Initialize();
    // A missing key stays missing here, whereas a text that cannot be read is replaced by an empty
    // list.
    EXPECT_FALSE(StorageManager::HasKey(StorageKey::BlockAccount));
    EXPECT_FALSE(blocks.HasBlocked(0));
}

TEST_F(BlockManagerTest, AStoredTextThatCannotBeReadStartsAnEmptyList) {
    for (const char* text : {"not json", "{}", R"({"array":5})", R"({"array":[{"Time":"soon","Id":1}]})",
                             R"({"array":[{"Id":1}]})", "[1,2]"}) {
        StorageManager::Save(StorageKey::BlockAccount, text);
        // A new manager for each text, because one that has already signed in would not read
        // storage again.
        BlockManager fresh;
        fresh.Initialize();
        EXPECT_FALSE(fresh.HasBlocked(1)) << text;
        EXPECT_EQ(Stored(), R"({"array":[]})") << text;
    }
}

TEST_F(BlockManagerTest, AddBlocksForADayAndStoresBeforeTellingTheListeners) {
    blocks.Initialize();
    std::vector<int> order;
    (void)blocks.BlockUserHander.Add([&order](const void*, const int& id) { order.push_back(id); });

    blocks.Add(5);
    EXPECT_TRUE(blocks.HasBlocked(5));
    const std::string afterFirst = Entries({{Now + 86400, 5}});
    EXPECT_EQ(Stored(), afterFirst) << "a day from now, fractions cut off";
    // GetBlockTime keeps the half second; only the stored number is cut to whole seconds.
    EXPECT_EQ(BlockManager::GetBlockTime(), Base::Clock::UtcNow().AddHours(24));
    blocks.Add(6);
    EXPECT_THAT(calls, ElementsAre("block 5 " + afterFirst, "block 6 " + Entries({{Now + 86400, 5}, {Now + 86400, 6}})));
    EXPECT_THAT(order, ElementsAre(5, 6)) << "listeners in the order they were added";
}

TEST_F(BlockManagerTest, RemoveUnblocksOnlyABlockedAccountAndDropsAllItsEntries) {
    blocks.Initialize();
    blocks.Add(5);
    Base::Clock::Advance(Base::TimeSpan::FromHours(1));
    // Account 5 now has two entries, ending at Now + 86400 and Now + 90000.
    blocks.Add(5);
    blocks.Add(6);
    calls.clear();

    // The marker would be overwritten by a write, so finding it intact shows that removing an
    // unknown account stores nothing.
    StorageManager::Save(StorageKey::BlockAccount, "untouched");
    blocks.Remove(9);
    EXPECT_EQ(Stored(), "untouched");
    EXPECT_THAT(calls, testing::IsEmpty());

    blocks.Remove(5);
    EXPECT_FALSE(blocks.HasBlocked(5)) << "a twice-blocked account is unblocked too";
    EXPECT_TRUE(blocks.HasBlocked(6));
    // 3600 seconds of advance plus the 86400 of the block. The marker is gone because the list is
    // written from memory.
    const std::string left = Entries({{Now + 3600 + 86400, 6}});
    EXPECT_THAT(calls, ElementsAre("unblock 5 " + left));
}

TEST_F(BlockManagerTest, ABlockThatRunsOutHoldsUntilTheNextSignIn) {
    blocks.Initialize();
    blocks.Add(5);
    // One hour past the 24-hour block: HasBlocked looks at the list and not at the clock, and
    // ended entries are dropped in Initialize.
    Base::Clock::Advance(Base::TimeSpan::FromHours(25));
    EXPECT_TRUE(blocks.HasBlocked(5));

    // Dispose empties the list in memory and lets the next Initialize read storage again.
    blocks.Dispose();
    EXPECT_FALSE(blocks.HasBlocked(5));
    EXPECT_EQ(Stored(), Entries({{Now + 86400, 5}})) << "Dispose leaves storage alone";
    blocks.Initialize();
    EXPECT_FALSE(blocks.HasBlocked(5));
    EXPECT_EQ(Stored(), R"({"array":[]})");
}

} // namespace
