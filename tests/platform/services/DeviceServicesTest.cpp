/*
 * Checks the in-memory notification plugin, notification manager and Android bridge, all of which
 * answer directly without a loop. Both notification stores are keyed by id, so scheduling an id
 * again replaces its entry instead of adding a second. The bridge keeps the values it is given but
 * reveals them only while it is marked present.
 */
#include "platform/services/AndroidBridge.h"
#include "platform/services/LocalNotifications.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform;

DelayedNotification Reminder(int id, std::int64_t delayMs, std::string message) {
    DelayedNotification n;
    n.Id = id;
    n.DelayMs = delayMs;
    n.Title = "GAME_NAME";
    n.Message = std::move(message);
    // Colour channels run from 0 to 1, so byte values are divided by 255; 42 becomes about 0.165.
    // Channel is left alone, and a test below relies on its default.
    n.BackgroundColour = {42 / 255.0f, 171 / 255.0f, 226 / 255.0f, 1};
    return n;
}

TEST(NotificationPluginTest, SendingAnIdAgainReplacesItAndCancelOrClearRemove) {
    InMemoryNotificationPlugin plugin;
    // Delays are in milliseconds: 259,200,000 is three days and 604,800,000 is seven.
    plugin.Send(Reminder(3, 259'200'000, "first"));
    plugin.Send(Reminder(4, 604'800'000, "seven days"));
    plugin.Send(Reminder(3, 259'200'000, "again"));
    ASSERT_EQ(plugin.Scheduled().size(), 2u);
    EXPECT_EQ(plugin.Scheduled().at(3), Reminder(3, 259'200'000, "again"));
    EXPECT_EQ(plugin.Scheduled().at(3).Channel, "default");

    plugin.Cancel(3);
    // Cancelling an id that was not scheduled does nothing, so the entry for 4 remains.
    plugin.Cancel(99);
    EXPECT_EQ(plugin.Scheduled().count(3), 0u);
    EXPECT_EQ(plugin.Scheduled().size(), 1u);
    plugin.ClearAll();
    EXPECT_TRUE(plugin.Scheduled().empty());
}

TEST(NotificationManagerTest, SchedulesRepeatingNotificationsByIdUntilCancelled) {
    InMemoryNotificationManager manager;
    ScheduledNotification daily;
    daily.Id = 6;
    daily.Title = "GAME_NAME";
    daily.Body = "claim";
    daily.DeliveryTime = Base::DateTime(2024, 5, 1, 12, 0, 0, 0, Base::DateTimeKind::Local);
    daily.RepeatInterval = Base::TimeSpan::FromDays(1);
    daily.SmallIcon = "small_icon";
    daily.LargeIcon = "large_icon";
    daily.Repeats = true;
    manager.Schedule(daily);
    daily.Body = "default";
    // Same id with a new body: one entry remains, and it equals the changed notification.
    manager.Schedule(daily);
    ASSERT_EQ(manager.Scheduled().size(), 1u);
    EXPECT_EQ(manager.Scheduled().at(6), daily);

    manager.Cancel(6);
    EXPECT_TRUE(manager.Scheduled().empty());
    // Scheduled again so that CancelAll has something to remove.
    manager.Schedule(daily);
    manager.CancelAll();
    EXPECT_TRUE(manager.Scheduled().empty());
}

TEST(AndroidBridgeTest, AnAbsentBridgeGivesNothingEvenWhenValuesAreSet) {
    InMemoryAndroidBridge bridge;
    bridge.SetLaunchIntExtra("notificationId", 3);
    bridge.SetAdvertisingId("ad-id");
    bridge.SetAndroidId("android-id");
    EXPECT_FALSE(bridge.IsPresent());
    EXPECT_FALSE(bridge.LaunchIntExtra("notificationId"));
    EXPECT_FALSE(bridge.AdvertisingId());
    EXPECT_FALSE(bridge.AndroidId());

    // The values set while the bridge was absent were kept, so they can be read now without
    // setting them again.
    bridge.SetPresent(true);
    EXPECT_EQ(bridge.LaunchIntExtra("notificationId"), 3);
    // An extra that was not set gives nothing, even on a bridge that is present.
    EXPECT_FALSE(bridge.LaunchIntExtra("other"));
    EXPECT_EQ(bridge.AdvertisingId(), "ad-id");
    EXPECT_EQ(bridge.AndroidId(), "android-id");
    // A read the system cannot answer.
    bridge.SetAdvertisingId(std::nullopt);
    EXPECT_FALSE(bridge.AdvertisingId());
}

} // namespace
