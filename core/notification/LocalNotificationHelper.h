#pragma once

#include <cstdint>

namespace Com::Ombrix::Helper {

// The ids of the local reminders; a tapped one reaches the next launch as "notificationId".
struct LocalNotificationType {
    static constexpr int Wheel = 1;
    static constexpr int FreeTable = 2;
    static constexpr int Inactive3Days = 3;
    static constexpr int Inactive7Days = 4;
    static constexpr int Inactive15Days = 5;
    static constexpr int DailyLogin = 6;
};

// Schedules and cancels the reminders shown to a player who stays away. Everything does nothing
// while the player has switched notifications off.
class LocalNotificationHelper {
public:
    static bool Active() { return _active; }

    // Reads the stored switch; once at start.
    static void LoadLocalNotification();
    // Stores the switch; switching off also clears everything already scheduled.
    static void ActiveLocalNotification(bool isActive);

    static void PushWheelNotification(int remainTime);
    // Ten seconds or less cancels the reminder without a replacement.
    static void PushFreeTableNotification(int remainTime);
    static void Push3DaysInactiveNotification();
    static void Push7DaysInactiveNotification();
    static void Push15DaysInactiveNotification();
    // Tomorrow at this time, then daily.
    static void PushClaimDailyRewardNoti();
    // The next local noon, then daily; it shares the claim reminder's id and so replaces it.
    static void PushDefaultDailyLoginNoti();

    static void CancelWheelNotification();
    static void CancelFreeTableNotification();

    static std::int64_t GetTimeRemain(int repeatNumber, std::int64_t circleDuration) {
        return circleDuration * (repeatNumber + 1);
    }

private:
    static inline bool _active = true;
};

} // namespace Com::Ombrix::Helper
