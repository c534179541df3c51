/*
 * Checks reminders against two in-memory back ends: absence and free-table reminders go to the
 * plugin with a delay in milliseconds, daily ones to the manager with a delivery time and a repeat
 * interval. Both file entries by id, so pushing the same reminder again replaces it instead of
 * adding one. A stored switch gates them all: turning it off cancels what is pending and makes
 * later pushes do nothing. The clock is fixed so that delivery times can be compared exactly.
 */
#include "core/notification/LocalNotificationHelper.h"

#include "core/storage/StorageManager.h"
#include "platform/base/Clock.h"
#include "platform/engine/Prefs.h"
#include "platform/services/LocalNotifications.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Com::Ombrix::Helper::LocalNotificationHelper;
using Com::Ombrix::Helper::LocalNotificationType;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;

class LocalNotificationHelperTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::DeleteAll();
        Platform::NotificationPlugin::SetInstance(plugin);
        Platform::NotificationManager::SetInstance(manager);
        // The helper's calls are static, so its switch can outlast a test. Loading after the wipe
        // puts it back to its default, which is on.
        LocalNotificationHelper::LoadLocalNotification();
        // 2026-03-10 09:30 local, two hours east of UTC.
        Base::Clock::SetLocalOffset(Base::TimeSpan::FromHours(2));
        // 07:30 UTC is 09:30 local, before noon, so a later advance of three hours crosses it.
        Base::Clock::SetUtcNow(Base::DateTime(2026, 3, 10, 7, 30, 0, 0, Base::DateTimeKind::Utc));
    }
    // Clock and both back ends are global, so they are put back for tests that follow.
    void TearDown() override {
        Base::Clock::Reset();
        Platform::NotificationPlugin::SetInstance(nullptr);
        Platform::NotificationManager::SetInstance(nullptr);
    }

    std::shared_ptr<Platform::InMemoryNotificationPlugin> plugin = std::make_shared<Platform::InMemoryNotificationPlugin>();
    std::shared_ptr<Platform::InMemoryNotificationManager> manager = std::make_shared<Platform::InMemoryNotificationManager>();
};

TEST_F(LocalNotificationHelperTest, AbsenceRemindersAreScheduledByIdWithTheirDelaysAndTexts) {
    LocalNotificationHelper::Push3DaysInactiveNotification();
    LocalNotificationHelper::Push7DaysInactiveNotification();
    LocalNotificationHelper::Push15DaysInactiveNotification();
    LocalNotificationHelper::Push3DaysInactiveNotification();  // a later sign-in pushes it back

    const auto& scheduled = plugin->Scheduled();
    // Four pushes leave three entries because the repeated three-day reminder uses the same id.
    ASSERT_EQ(scheduled.size(), 3u);
    const struct {
        int id;
        std::int64_t delayMs;
        const char* message;
    } expected[] = {{LocalNotificationType::Inactive3Days, 259200000, "OFFLINE_3DAYS_REMINDER"},
                    {LocalNotificationType::Inactive7Days, 604800000, "OFFLINE_7DAYS_REMINDER"},
                    {LocalNotificationType::Inactive15Days, 1296000000, "OFFLINE_15DAYS_REMINDER"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.message);
        const auto& n = scheduled.at(e.id);
        // Days turned into milliseconds: 3 x 86,400,000 is 259,200,000.
        EXPECT_EQ(n.DelayMs, e.delayMs);
        EXPECT_EQ(n.Title, "GAME_NAME");
        EXPECT_EQ(n.Message, e.message);
        EXPECT_EQ(n.BackgroundColour, (Engine::Color{42 / 255.0f, 171 / 255.0f, 226 / 255.0f, 1}));
        EXPECT_EQ(n.Channel, "default");
        EXPECT_TRUE(n.Sound && n.Vibrate && n.Lights);
    }
}

TEST_F(LocalNotificationHelperTest, ShortFreeTableReminderOnlyCancels) {
    LocalNotificationHelper::PushFreeTableNotification(60);
    EXPECT_EQ(plugin->Scheduled().at(LocalNotificationType::FreeTable).DelayMs, 60000);
    // Ten seconds is too short to be worth a reminder, but the pending one of 60 seconds is still
    // withdrawn. The cut-off lies above 10 and at most at 60; this test does not fix it closer.
    LocalNotificationHelper::PushFreeTableNotification(10);
    EXPECT_FALSE(plugin->Scheduled().contains(LocalNotificationType::FreeTable));
}

TEST_F(LocalNotificationHelperTest, DailyRemindersShareOneIdAndRepeatDaily) {
    LocalNotificationHelper::PushClaimDailyRewardNoti();
    // Taken as a copy, since the next push under this id replaces the entry.
    const auto claim = manager->Scheduled().at(LocalNotificationType::DailyLogin);
    // A full day from now, 09:30 on 11 March, not a fixed hour as with the default reminder.
    EXPECT_EQ(claim.DeliveryTime, Base::Clock::Now().AddDays(1));
    EXPECT_EQ(claim.Body, "DAILY_QUEST_LOGIN_NOTI_REMINDER_CLAIM");
    EXPECT_EQ(claim.RepeatInterval, Base::TimeSpan::FromDays(1));
    EXPECT_TRUE(claim.Repeats);
    EXPECT_EQ(claim.SmallIcon, "small_icon");
    EXPECT_EQ(claim.LargeIcon, "large_icon");

    LocalNotificationHelper::PushDefaultDailyLoginNoti();  // before noon: today's noon
    // The default reminder took the place of the claim reminder, so a player has one daily
    // reminder pending at most.
    ASSERT_EQ(manager->Scheduled().size(), 1u);
    EXPECT_EQ(manager->Scheduled().at(LocalNotificationType::DailyLogin).DeliveryTime,
              Base::Clock::Now().Date().AddHours(12));

    Base::Clock::Advance(Base::TimeSpan::FromHours(3));  // 12:30: tomorrow's noon
    LocalNotificationHelper::PushDefaultDailyLoginNoti();
    // Noon on 10 March has passed at 12:30, so delivery moves to noon on 11 March.
    EXPECT_EQ(manager->Scheduled().at(LocalNotificationType::DailyLogin).DeliveryTime,
              Base::Clock::Now().Date().AddDays(1).AddHours(12));
    EXPECT_EQ(manager->Scheduled().at(LocalNotificationType::DailyLogin).Body, "DAILY_QUEST_LOGIN_NOTI_REMINDER_DEFAULT");
}

TEST_F(LocalNotificationHelperTest, SwitchingOffClearsEverythingAndIsRemembered) {
    LocalNotificationHelper::Push3DaysInactiveNotification();
    LocalNotificationHelper::PushClaimDailyRewardNoti();

    LocalNotificationHelper::ActiveLocalNotification(false);
    EXPECT_TRUE(plugin->Scheduled().empty());
    EXPECT_TRUE(manager->Scheduled().empty());
    // While switched off, pushes to either back end are dropped, not held for later.
    LocalNotificationHelper::Push7DaysInactiveNotification();
    LocalNotificationHelper::PushDefaultDailyLoginNoti();
    EXPECT_TRUE(plugin->Scheduled().empty());
    EXPECT_TRUE(manager->Scheduled().empty());
    // The fallback passed is true, so false can only come from a stored value.
    EXPECT_FALSE(StorageManager::LoadBool(StorageKey::LocalNotificationActive, true));

    LocalNotificationHelper::ActiveLocalNotification(true);
    LocalNotificationHelper::ActiveLocalNotification(false);
    LocalNotificationHelper::LoadLocalNotification();
    EXPECT_FALSE(LocalNotificationHelper::Active()) << "read back from the store";

    LocalNotificationHelper::ActiveLocalNotification(true);
    // What was cancelled does not come back; each reminder has to be pushed again.
    EXPECT_TRUE(plugin->Scheduled().empty()) << "switching on schedules nothing by itself";
}

} // namespace
