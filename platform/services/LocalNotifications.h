#pragma once

#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/services/Service.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct NotificationAction {
    std::string Identifier;
    std::string Title;

    friend bool operator==(const NotificationAction&, const NotificationAction&) = default;
};

// A notification of the plug-in: shown once, after a delay.
struct DelayedNotification {
    int Id = 0;
    std::int64_t DelayMs = 0;
    std::string Title;
    std::string Message;
    Engine::Color BackgroundColour;
    bool Sound = true;
    bool Vibrate = true;
    bool Lights = true;
    std::string BigIcon;
    std::optional<std::string> SoundName;
    std::string Channel = "default";
    std::vector<NotificationAction> Actions;

    friend bool operator==(const DelayedNotification&, const DelayedNotification&) = default;
};

// A notification of the manager: shown at a time of day, optionally repeating.
struct ScheduledNotification {
    int Id = 0;
    std::string Title;
    std::string Body;
    Base::DateTime DeliveryTime;
    Base::TimeSpan RepeatInterval;
    std::optional<int> BadgeNumber;
    bool Reschedule = false;
    std::optional<std::string> ChannelId;
    std::string SmallIcon;
    std::string LargeIcon;
    Engine::Color Colour;
    bool Repeats = false;

    friend bool operator==(const ScheduledNotification&, const ScheduledNotification&) = default;
};

// The local-notification plug-in. A notification sent again under the same id replaces the first.
class NotificationPlugin : public Service<NotificationPlugin> {
public:
    virtual ~NotificationPlugin() = default;

    virtual void Send(const DelayedNotification& notification) = 0;
    virtual void Cancel(int id) = 0;
    // Removes every notification the plug-in has scheduled or shown.
    virtual void ClearAll() = 0;
};

template <> std::shared_ptr<NotificationPlugin> Service<NotificationPlugin>::MakeDefault();

// The system's notification manager. A notification scheduled again under the same id replaces the first.
class NotificationManager : public Service<NotificationManager> {
public:
    virtual ~NotificationManager() = default;

    virtual void Schedule(const ScheduledNotification& notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
};

template <> std::shared_ptr<NotificationManager> Service<NotificationManager>::MakeDefault();

// Both keep what is scheduled, by id; none is ever delivered in-process (a tapped notification
// reaches the next launch as the extra "notificationId", see AndroidBridge).
class InMemoryNotificationPlugin final : public NotificationPlugin {
public:
    void Send(const DelayedNotification& notification) override { _scheduled[notification.Id] = notification; }
    void Cancel(int id) override { _scheduled.erase(id); }
    void ClearAll() override { _scheduled.clear(); }

    const std::map<int, DelayedNotification>& Scheduled() const { return _scheduled; }

private:
    std::map<int, DelayedNotification> _scheduled;
};

class InMemoryNotificationManager final : public NotificationManager {
public:
    void Schedule(const ScheduledNotification& notification) override { _scheduled[notification.Id] = notification; }
    void Cancel(int id) override { _scheduled.erase(id); }
    void CancelAll() override { _scheduled.clear(); }

    const std::map<int, ScheduledNotification>& Scheduled() const { return _scheduled; }

private:
    std::map<int, ScheduledNotification> _scheduled;
};

// The system notification manager's engine object: the composition root makes it once and keeps it
// across scenes, so the manager starts with the client rather than at the first reminder.
class NotificationManagerComponent : public Engine::Behaviour {
protected:
    void Awake() override { (void)NotificationManager::Instance(); }
};

} // namespace Platform
