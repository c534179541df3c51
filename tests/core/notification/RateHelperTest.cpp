/*
 * Checks when a rating is offered, how wins are counted and which version counts as rated. The
 * helper and the storage manager share their state through the stored preferences, so each test
 * empties these before it starts.
 */
#include "core/notification/RateHelper.h"

#include "core/storage/StorageManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Prefs.h"

#include <gtest/gtest.h>

namespace {

using Com::Ombrix::Helper::RateHelper;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;

TEST(RateHelperTest, OffersTheRatingOnlyWhenEveryConditionHolds) {
    struct Case {
        const char* name;
        bool enabled;
        bool isWinner;
        int rateGame;
        int wins;
        bool versionRated;
        bool offered;
    };
    const Case cases[] = {
        {"enough wins", true, true, 3, 3, false, true},
        {"threshold zero with no wins", true, true, 0, 0, false, true},
        {"not enabled", false, true, 3, 5, false, false},
        {"lost the game", true, false, 3, 5, false, false},
        {"negative threshold", true, true, -1, 5, false, false},
        {"version already rated", true, true, 3, 5, true, false},
        {"too few wins", true, true, 3, 2, false, false},
    };
    Engine::Application::SetVersion("2.4.0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Prefs::DeleteAll();
        auto& rate = RateHelper::Instance();
        rate.SetHasShowRate(c.enabled);
        StorageManager::Save(StorageKey::RateWinTimes, c.wins);
        // Marks the running version 2.4.0 as rated, so this case is refused although its 5 wins
        // exceed the threshold of 3.
        if (c.versionRated) rate.AcceptRate();
        EXPECT_EQ(rate.ShowRate(c.rateGame, c.isWinner), c.offered);
        // An offer resets the stored wins: 3 wins at threshold 3 end as 0, while 2 wins stay 2.
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(StorageManager::LoadInt(StorageKey::RateWinTimes, -1), c.offered ? 0 : c.wins);
    }
}

TEST(RateHelperTest, WinsAreCountedAndARatedVersionIsTheRunningOne) {
    Engine::Prefs::DeleteAll();
    auto& rate = RateHelper::Instance();
    rate.UpdateRateWin(true);
    rate.UpdateRateWin(false);
    rate.UpdateRateWin(true);
    EXPECT_EQ(StorageManager::LoadInt(StorageKey::RateWinTimes, 0), 2);

    Engine::Application::SetVersion("2.4.0");
    rate.AcceptRate();
    EXPECT_TRUE(rate.CheckRateVersion());
    Engine::Application::SetVersion("2.5.0");
    EXPECT_FALSE(rate.CheckRateVersion()) << "an update may be rated again";
}

} // namespace
