/*
 * Reminders go out through two platform services. One-off ones carry a delay in milliseconds and
 * go to NotificationPlugin; the daily login one carries a delivery time and a repeat interval and
 * goes to NotificationManager. Each one-off push cancels its own id before sending, so a repeated
 * call restarts the wait instead of adding a second reminder. Whatever clears everything therefore
 * has to address both services.
 */
#include "core/notification/LocalNotificationHelper.h"

#include "core/language/LanguageManager.h"
#include "core/storage/StorageManager.h"
#include "platform/base/Clock.h"
#include "platform/services/LocalNotifications.h"

#include <string>

namespace Com::Ombrix::Helper {

namespace {

using Storage::StorageKey;
using Storage::StorageManager;

// Channels run from 0 to 1; the f suffix matters, as the integer division 42 / 255 would give 0.
constexpr Engine::Color Background{42 / 255.0f, 171 / 255.0f, 226 / 255.0f, 1};
// 86,400,000. The LL keeps products in 64 bits: 15 days still fit an int, 25 days (2,160,000,000)
// would not.
constexpr std::int64_t DayMs = 24LL * 60 * 60 * 1000;

// Checks neither the switch nor an earlier reminder of the same id; the callers do both first.
void SendDelayed(int id, std::int64_t delayMs, const char* messageKey) {
    Platform::DelayedNotification notification;
    notification.Id = id;
    notification.DelayMs = delayMs;
    notification.Title = Language::Translate("GAME_NAME");
    notification.Message = Language::Translate(messageKey);
    notification.BackgroundColour = Background;
    notification.Sound = notification.Vibrate = notification.Lights = true;
    notification.Channel = "default";
    Platform::NotificationPlugin::Instance().Send(notification);
}

void ScheduleDaily(Base::DateTime deliveryTime, const char* bodyKey) {
    Platform::ScheduledNotification notification;
    notification.Id = LocalNotificationType::DailyLogin;
    notification.Title = Language::Translate("GAME_NAME");
    notification.Body = Language::Translate(bodyKey);
    notification.DeliveryTime = deliveryTime;
    notification.RepeatInterval = Base::TimeSpan::FromDays(1);
    notification.SmallIcon = "small_icon";
    notification.LargeIcon = "large_icon";
    notification.Colour = Background;
    notification.Repeats = true;
    Platform::NotificationManager::Instance().Schedule(notification);
}

void CancelDelayed(int id) { Platform::NotificationPlugin::Instance().Cancel(id); }

} // namespace

// With nothing stored yet, notifications count as switched on.
void LocalNotificationHelper::LoadLocalNotification() {
    _active = StorageManager::LoadBool(StorageKey::LocalNotificationActive, true);
}

// The switch is saved before the early return, so both states survive a restart. Switching on
// schedules nothing by itself: reminders come back with the next push of each kind.
void LocalNotificationHelper::ActiveLocalNotification(bool isActive) {
    _active = isActive;
    StorageManager::Save(StorageKey::LocalNotificationActive, isActive);
    if (isActive) return;
    Platform::NotificationPlugin::Instance().ClearAll();
    Platform::NotificationManager::Instance().CancelAll();
}

void LocalNotificationHelper::PushWheelNotification(int remainTime) {
    if (!_active) return;
    CancelDelayed(LocalNotificationType::Wheel);
    // remainTime is in seconds; the LL widens before multiplying, since an int would overflow from
    // 2,147,484 seconds, about 25 days.
    SendDelayed(LocalNotificationType::Wheel, remainTime * 1000LL, "WHEEL_REMINDER");
}

void LocalNotificationHelper::PushFreeTableNotification(int remainTime) {
    if (!_active) return;
    CancelDelayed(LocalNotificationType::FreeTable);
    // The old reminder is gone by this point, so 10, 0 or a negative time leaves none pending,
    // while 11 sends one after 11,000 ms.
    if (remainTime <= 10) return;
    SendDelayed(LocalNotificationType::FreeTable, remainTime * 1000LL, "FREE_TABLE_REMINDER");
}

void LocalNotificationHelper::Push3DaysInactiveNotification() {
    if (!_active) return;
    CancelDelayed(LocalNotificationType::Inactive3Days);
    SendDelayed(LocalNotificationType::Inactive3Days, 3 * DayMs, "OFFLINE_3DAYS_REMINDER");
}

void LocalNotificationHelper::Push7DaysInactiveNotification() {
    if (!_active) return;
    CancelDelayed(LocalNotificationType::Inactive7Days);
    SendDelayed(LocalNotificationType::Inactive7Days, 7 * DayMs, "OFFLINE_7DAYS_REMINDER");
}

void LocalNotificationHelper::Push15DaysInactiveNotification() {
    if (!_active) return;
    CancelDelayed(LocalNotificationType::Inactive15Days);
    SendDelayed(LocalNotificationType::Inactive15Days, 15 * DayMs, "OFFLINE_15DAYS_REMINDER");
}

void LocalNotificationHelper::PushClaimDailyRewardNoti() {
    if (!_active) return;
    Platform::NotificationManager::Instance().Cancel(LocalNotificationType::DailyLogin);
    ScheduleDaily(Base::Clock::Now().AddDays(1), "DAILY_QUEST_LOGIN_NOTI_REMINDER_CLAIM");
}

void LocalNotificationHelper::PushDefaultDailyLoginNoti() {
    if (!_active) return;
    const Base::DateTime now = Base::Clock::Now();
    Base::DateTime noon = now.Date().AddHours(12);
    // At 11:59 the first delivery is today's noon; at exactly 12:00 it is already tomorrow's, so
    // the delivery time is never the present moment or past.
    if (now >= noon) noon = noon.AddDays(1);
    ScheduleDaily(noon, "DAILY_QUEST_LOGIN_NOTI_REMINDER_DEFAULT");
}

void LocalNotificationHelper::CancelWheelNotification() {
    if (_active) CancelDelayed(LocalNotificationType::Wheel);
}

void LocalNotificationHelper::CancelFreeTableNotification() {
    if (_active) CancelDelayed(LocalNotificationType::FreeTable);
}

} // namespace Com::Ombrix::Helper
