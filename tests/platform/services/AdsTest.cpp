/*
 * Drives the in-memory ad service through interstitials, rewarded videos and consent dialogues,
 * and checks that answers come as events on a later frame, not inside the request. The fixture
 * turns four of the service's events into a list of names, so a test compares both what was raised
 * and in which order. Consent has its own handlers, added by the one test that needs them.
 */
#include "platform/services/Ads.h"

#include "platform/engine/Loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Platform::ConsentAnswer;

class AdsTest : public ::testing::Test {
protected:
    AdsTest() {
        Listen(ads.InterstitialCached, "cached");
        Listen(ads.InterstitialHidden, "hidden");
        Listen(ads.RewardedVideoFetched, "fetched");
        Listen(ads.RewardedVideoCompleted, "completed");
        ads.SetAppKey("ABC-0123456789AB");
        ads.Init();
    }

    // The handler outlives this call, so it takes its own copy of the name.
    void Listen(Base::Event<>& event, std::string name) {
        // The tokens die with the test's service, so they need no removal.
        (void)event.Add([this, name](const void* sender, const Base::EventArgs&) {
            // The sender comes as an untyped pointer, so it is compared with the address of the
            // Ads base, which need not equal that of the whole object.
            EXPECT_EQ(sender, static_cast<Platform::Ads*>(&ads));
            events.push_back(name);
        });
    }

    // Declared before the service, so the loop exists when ads is built and is still there when it
    // is destroyed.
    Engine::SteppedLoop loop;
    Platform::InMemoryAds ads;
    std::vector<std::string> events;
};

TEST_F(AdsTest, InterstitialIsCachedThenShownUntilHidden) {
    ads.PrepareInterstitial();
    EXPECT_FALSE(ads.IsInterstitialReady());
    loop.RunFrames(1);
    EXPECT_TRUE(ads.IsInterstitialReady());

    ads.ShowInterstitial();
    // Showing uses up the cached ad at once, while the hidden event waits for the next frame.
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_EQ(events, std::vector<std::string>{"cached"});
    loop.RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"cached", "hidden"}));
    EXPECT_EQ(ads.InterstitialsShown(), 1);
    EXPECT_EQ(ads.AppKey(), "ABC-0123456789AB");
    EXPECT_TRUE(ads.IsInitialized());
}

TEST_F(AdsTest, WithoutFillNothingIsReadyAndShowDoesNothing) {
    ads.SetFill(false);
    ads.PrepareInterstitial();
    ads.FetchRewardedVideo();
    // One frame is enough for an answer when there is fill, so two leave room for a late one to
    // show up.
    loop.RunFrames(2);
    ads.ShowInterstitial();
    ads.ShowRewardedVideo();
    loop.RunFrames(2);
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ads.InterstitialsShown(), 0);
    EXPECT_EQ(ads.RewardedVideosShown(), 0);
}

TEST_F(AdsTest, RewardedVideoCompletesOnlyWhenWatched) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        // Both rounds share one service and one list; without this the second would also see the
        // first round's names.
        events.clear();
        ads.SetRewardedVideoWatched(watched);
        ads.FetchRewardedVideo();
        loop.RunFrames(1);
        ASSERT_TRUE(ads.IsRewardedVideoReady());
        ads.ShowRewardedVideo();
        loop.RunFrames(1);
        EXPECT_FALSE(ads.IsRewardedVideoReady());
        const std::vector<std::string> expected =
            watched ? std::vector<std::string>{"fetched", "completed"} : std::vector<std::string>{"fetched"};
        EXPECT_EQ(events, expected);
    }
    // The unwatched video raises no completed event but still counts as shown.
    EXPECT_EQ(ads.RewardedVideosShown(), 2);
}

TEST_F(AdsTest, ConsentDialoguesGiveTheChosenAnswerOrError) {
    std::vector<std::string> heard;
    (void)ads.ConsentAskCompleted.Add([&](const void*, const Platform::ConsentAnswerArgs& a) {
        heard.push_back("ask " + std::to_string(static_cast<int>(a.Answer)));
    });
    (void)ads.ConsentEditCompleted.Add([&](const void*, const Platform::ConsentAnswerArgs& a) {
        heard.push_back("edit " + std::to_string(static_cast<int>(a.Answer)));
    });
    (void)ads.ConsentAskFailed.Add([&](const void*, const Platform::ConsentErrorArgs& a) { heard.push_back("ask error " + a.Error); });
    (void)ads.ConsentEditFailed.Add([&](const void*, const Platform::ConsentErrorArgs& a) { heard.push_back("edit error " + a.Error); });

    for (const auto answer : {ConsentAnswer::Full, ConsentAnswer::Partial, ConsentAnswer::Refused, ConsentAnswer::None}) {
        ads.SetConsentAnswer(answer);
        ads.AskConsent();
        ads.EditConsent();
        EXPECT_TRUE(heard.empty());
        loop.RunFrames(1);
        const auto code = std::to_string(static_cast<int>(answer));
        // Both dialogues are answered in the same frame, in the order they were asked for.
        EXPECT_EQ(heard, (std::vector<std::string>{"ask " + code, "edit " + code}));
        heard.clear();
    }
    // The last answer of the loop is still set, yet with an error set only the failure events are
    // raised.
    ads.SetConsentError("no network");
    ads.AskConsent();
    ads.EditConsent();
    loop.RunFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"ask error no network", "edit error no network"}));
    // Four answers and one error make 5; a dialogue that fails is counted too.
    EXPECT_EQ(ads.ConsentAsks(), 5);
    EXPECT_EQ(ads.ConsentEdits(), 5);
}

} // namespace
