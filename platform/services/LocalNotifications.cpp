/*
 * Fills the two notification slots on first use, each with an implementation that records what is
 * scheduled by id.
 */
#include "platform/services/LocalNotifications.h"

namespace Platform {

template <> std::shared_ptr<NotificationPlugin> Service<NotificationPlugin>::MakeDefault() {
    return std::make_shared<InMemoryNotificationPlugin>();
}

template <> std::shared_ptr<NotificationManager> Service<NotificationManager>::MakeDefault() {
    return std::make_shared<InMemoryNotificationManager>();
}

} // namespace Platform
