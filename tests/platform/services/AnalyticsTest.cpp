#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/services/PushMessaging.h"

#include "platform/engine/Loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace Names = Platform::AnalyticsParameters;

TEST(AnalyticsTest, RecordsEventsWithTypedParametersScreensAndUser) {
    Platform::InMemoryAnalytics analytics;
    analytics.LogEvent("chip_sink", {{Names::Value, 5.0}});
    // The amount is spelled as std::int64_t because a plain -5 would be an int, and the expected
    // list below has to hold the same type.
    analytics.LogEvent(Platform::AnalyticsEvents::SpendVirtualCurrency,
                       {{Names::ItemName, "slot_start"}, {Names::VirtualCurrencyName, "chip"}, {Names::Value, std::int64_t{-5}}});
    analytics.LogEvent(Platform::AnalyticsEvents::AppOpen, {});
    analytics.SetCurrentScreen("ShopPopup", "ShopPopup");
    analytics.SetUserId("1234");
    analytics.SetUserProperty("chip", "100");
    // The second value for the same name replaces the first, so the map ends with the single entry
    // chip = 250.
    analytics.SetUserProperty("chip", "250");

    const std::vector<Platform::AnalyticsEvent> expected = {
        {"chip_sink", {{Names::Value, 5.0}}},
        {Platform::AnalyticsEvents::SpendVirtualCurrency,
         {{Names::ItemName, "slot_start"}, {Names::VirtualCurrencyName, "chip"}, {Names::Value, std::int64_t{-5}}}},
        {Platform::AnalyticsEvents::AppOpen, {}},
    };
    EXPECT_EQ(analytics.Events(), expected);
    EXPECT_EQ(analytics.Screens(), (std::vector<Platform::AnalyticsScreen>{{"ShopPopup", "ShopPopup"}}));
    EXPECT_EQ(analytics.UserId(), "1234");
    EXPECT_EQ(analytics.UserProperties(), (std::map<std::string, std::string>{{"chip", "250"}}));
}

TEST(AnalyticsTest, AFailingServiceThrowsAndRecordsNothing) {
    Platform::InMemoryAnalytics analytics;
    analytics.SetFailing(true);
    EXPECT_THROW(analytics.LogEvent("app_active", {}), Platform::AnalyticsError);
    analytics.SetFailing(false);
    analytics.LogEvent("app_active", {});
    // Had the failed call recorded its event before throwing, there would be 2 here.
    ASSERT_EQ(analytics.Events().size(), 1u);
}

TEST(AttributionTest, RecordsStartUserAndEventsWithValuesInOrder) {
    Platform::InMemoryAttribution attribution;
    // The key is empty until Start has been called.
    EXPECT_FALSE(attribution.StartKey());
    attribution.SetDeveloperKey("dev-key");
    attribution.SetAppId("com.example.game");
    attribution.Start("dev-key");
    attribution.SetCustomerUserId("1234");
    const Platform::AttributionValues values = {{"af_price", "4.99"}, {"af_content_type", "chip"}, {"af_currency", "EUR"}};
    attribution.SendRichEvent("af_initiated_checkout", values);
    // An event without values is still recorded, with an empty set of values.
    attribution.SendRichEvent("app_first_open", {});
    attribution.SetUninstallToken("push-token");

    EXPECT_EQ(attribution.DeveloperKey(), "dev-key");
    EXPECT_EQ(attribution.AppId(), "com.example.game");
    EXPECT_EQ(attribution.StartKey(), "dev-key");
    EXPECT_EQ(attribution.CustomerUserId(), "1234");
    EXPECT_EQ(attribution.Events(),
              (std::vector<Platform::AttributionEvent>{{"af_initiated_checkout", values}, {"app_first_open", {}}}));
    EXPECT_EQ(attribution.UninstallToken(), "push-token");
}

TEST(PushMessagingTest, ADeliveredTokenIsRaisedOnALaterFrame) {
    Engine::SteppedLoop loop;
    Platform::InMemoryPushMessaging push;
    std::vector<std::string> tokens;
    // Starts as null, so the comparison at the end also shows that the handler ran.
    const void* sender = nullptr;
    const auto token = push.TokenReceived.Add([&](const void* s, const Platform::PushTokenArgs& args) {
        sender = s;
        tokens.push_back(args.Token);
    });
    push.DeliverToken("device-token");
    // The handler must not run inside DeliverToken; the token waits for the frame below.
    EXPECT_TRUE(tokens.empty());
    loop.RunFrames(1);
    EXPECT_EQ(tokens, std::vector<std::string>{"device-token"});
    EXPECT_EQ(sender, static_cast<Platform::PushMessaging*>(&push));
    // The handler refers to locals that are destroyed before push, so it is removed while they
    // still exist.
    push.TokenReceived.Remove(token);
}

} // namespace
