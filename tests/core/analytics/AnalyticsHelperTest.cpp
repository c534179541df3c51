/*
 * Checks AnalyticsHelper rules that show only across several calls or under changed conditions:
 * how event names are joined, what is reported once, and what is lost while the analytics service
 * fails or is not ready. Tests call a Track method on the fixture's helper, then compare what the
 * analytics and attribution services recorded, through ExpectSent or by reading their event lists.
 * Stored keys, the ready flag, test mode and the culture steer the result, so each is set before
 * the call that depends on it. The last test uses the shared instance instead.
 */
#include "AnalyticsFixture.h"

#include "core/storage/StorageManager.h"

#include <optional>
#include <string>

namespace Com::Ombrix::Helper::Testing {
namespace {

using Storage::StorageKey;
using Storage::StorageManager;

class AnalyticsHelperTest : public AnalyticsFixture {};

TEST_F(AnalyticsHelperTest, EmptyPartsAndTheirSeparatorsAreLeftOutOfTheName) {
    // Only an empty part loses its separator; underscores inside a part stay. "bind_err_" and "x"
    // give "bind_err__x", one underscore from the part and one from the join, and three empty
    // parts still send one event with an empty name.
    const struct {
        const char* category;
        const char* action;
        const char* label;
        const char* name;
    } cases[] = {
        {"friend", "add", "", "friend_add"},
        {"c", "a", "l", "c_a_l"},
        {"", "a", "b", "a_b"},
        {"c", "", "l", "c_l"},
        {"c", "", "", "c"},
        {"", "a", "", "a"},
        {"", "", "l", "l"},
        {"", "", "", ""},
        {"bind_err_", "x", "", "bind_err__x"},
        {"x_", "", "", "x_"},
    };
    for (const auto& c : cases) helper.TrackEvent(c.category, c.action, c.label);

    // A wrong count has to stop the test here, or the loop would index past the recorded events.
    ASSERT_EQ(analytics->Events().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(analytics->Events()[i].Name, cases[i].name) << cases[i].category << "|" << cases[i].action << "|"
                                                               << cases[i].label;
        EXPECT_TRUE(analytics->Events()[i].Parameters.empty());
    }
}

TEST_F(AnalyticsHelperTest, AValueTravelsAsTheServicesRealValueParameter) {
    helper.TrackEvent("home", "play_now", "", 1500);
    helper.TrackEvent("x", "", "", -0.5);
    ExpectSent(Sends().Event("home_play_now", 1500.0).Event("x", -0.5));
}

TEST_F(AnalyticsHelperTest, FirstOpenIsReportedOncePerInstallation) {
    helper.TrackFirstOpen();
    EXPECT_EQ(StorageManager::LoadInt(StorageKey::FirstOpen, -1), 0);
    helper.TrackFirstOpen();
    ExpectSent(Sends().Event("app_first_open").Attribution("app_first_open"));
}

TEST_F(AnalyticsHelperTest, FirstOpenIsNotReportedWhenTheKeyIsAlreadyStored) {
    // The value differs from the 0 that TrackFirstOpen stores, so it is the presence of the key,
    // not its value, that stops the report.
    StorageManager::Save(StorageKey::FirstOpen, 7);
    helper.TrackFirstOpen();
    ExpectSent(Sends());
}

// A first open before the catalogue is ready still reaches the attribution service, and is not
// reported again later.
TEST_F(AnalyticsHelperTest, FirstOpenBeforeReadyReachesOnlyTheAttributionService) {
    helper.isAnalyticsReady = false;
    helper.TrackFirstOpen();
    helper.isAnalyticsReady = true;
    helper.TrackFirstOpen();
    ExpectSent(Sends().Attribution("app_first_open"));
}

TEST_F(AnalyticsHelperTest, TheFifthGameIsReportedOnlyAtExactlyFiveGames) {
    const struct {
        std::optional<int> stored;
        bool sent;
    } cases[] = {{std::nullopt, false}, {0, false}, {4, false}, {5, true}, {6, false}, {50, false}};
    for (const auto& c : cases) {
        Engine::Prefs::DeleteAll();
        if (c.stored) StorageManager::Save(StorageKey::GamePlayed, *c.stored);
        // Events pile up over the loop, so each case is judged by the difference, 0 or 1.
        const std::size_t before = attribution->Events().size();
        helper.TrackGameStart5();
        EXPECT_EQ(attribution->Events().size() - before, c.sent ? 1u : 0u) << c.stored.value_or(-1);
    }
    EXPECT_TRUE(analytics->Events().empty());
}

TEST_F(AnalyticsHelperTest, TheNotificationThatOpenedTheAppIsReportedByItsKind) {
    const struct {
        int id;
        const char* name;
    } cases[] = {
        {1, "noti_open_wheel"}, {2, "noti_open_frtable"}, {3, "noti_open_3days"},
        {4, "noti_open_7days"}, {5, "noti_open_15days"}, {6, "noti_open_dlg"},
    };
    for (const auto& c : cases) {
        LaunchFromNotification(c.id);
        const std::size_t before = analytics->Events().size();
        helper.TrackLocalNotification();
        ASSERT_EQ(analytics->Events().size(), before + 1) << c.id;
        EXPECT_EQ(analytics->Events().back(), (Platform::AnalyticsEvent{c.name, {}}));
    }
}

TEST_F(AnalyticsHelperTest, NoNotificationOrAnUnknownOneSendsNothing) {
    // Launched normally: no bridge on this system, then a bridge without the extra.
    helper.TrackLocalNotification();
    bridge->SetPresent(true);
    helper.TrackLocalNotification();
    // These ids lie on both sides of the known range, 1 to 6.
    for (int id : {0, 7, -1}) {
        LaunchFromNotification(id);
        helper.TrackLocalNotification();
    }
    ExpectSent(Sends());
}

// The attribution service reads these texts as numbers, so they do not follow the player's culture.
TEST_F(AnalyticsHelperTest, PriceAndRevenueTextsAreTheSameInEveryCulture) {
    Base::Culture::SetCurrent({",", "."});
    // The item id is the last character of the package id, here "2". A price written with this
    // culture's separators could come out as 1234,5.
    helper.TrackShopSelectItem("com.ombrix.chip2", 1234.5f);
    helper.TrackAdsMonetizedStart(2.0f);
    ASSERT_EQ(attribution->Events().size(), 2u);
    EXPECT_EQ(attribution->Events()[0].Values, Checkout("2", "1234.5"));
    EXPECT_EQ(attribution->Events()[1].Values,
              (Platform::AttributionValues{{"af_revenue", "0.002"}, {"af_currency", "USD"}}));
}

TEST_F(AnalyticsHelperTest, AFailureOfTheAnalyticsServiceIsDroppedNotKept) {
    analytics->SetFailing(true);
    EXPECT_NO_THROW(helper.TrackGameEnd(100));
    analytics->SetFailing(false);
    helper.TrackFriendAdd();
    // The analytics events of TrackGameEnd are lost for good, while its attribution event went out
    // despite the failure. Once the service works again, only the new friend_add arrives.
    ExpectSent(Sends().Event("friend_add").Attribution("game_end"));
}

TEST_F(AnalyticsHelperTest, TheCurrentScreenIgnoresTheReadyFlagAndTestMode) {
    helper.isAnalyticsReady = false;
    TestHelper::SetIsTest(true);
    helper.TrackOpenScreen("LeaguePopup");
    ExpectSent(Sends().Screen("LeaguePopup"));
}

TEST_F(AnalyticsHelperTest, ResetKeepsTheUserAndTheReadyFlag) {
    helper.UserProperty.SetId(42);
    helper.Reset();
    EXPECT_TRUE(helper.isAnalyticsReady);
    EXPECT_EQ(helper.UserProperty.Id(), 42);
    // A property goes out only when a user is set and the helper is ready, so seeing "10" proves
    // that both survived Reset.
    helper.UserProperty.SetChip(10);
    EXPECT_EQ(analytics->UserProperties().at("chip"), "10");
}

// This is the process-wide instance, so the expectations hold only while nothing else in the test
// program has set its user or its ready flag.
TEST(AnalyticsHelperInstanceTest, TheOneCatalogueStartsNotReadyWithoutAUser) {
    AnalyticsHelper& instance = AnalyticsHelper::Instance();
    EXPECT_EQ(&instance, &AnalyticsHelper::Instance());
    EXPECT_FALSE(instance.isAnalyticsReady);
    EXPECT_EQ(instance.UserProperty.Id(), -1);
}

} // namespace
} // namespace Com::Ombrix::Helper::Testing
