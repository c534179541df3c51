/*
 * Queues a delivered token so that TokenReceived is raised from the frame loop, after
 * DeliverToken() has returned.
 */
#include "platform/services/PushMessaging.h"

namespace Platform {

template <> std::shared_ptr<PushMessaging> Service<PushMessaging>::MakeDefault() {
    return std::make_shared<InMemoryPushMessaging>();
}

void InMemoryPushMessaging::DeliverToken(std::string token) {
    _completions.Post([this, token = std::move(token)] { TokenReceived.Raise(this, {token}); });
}

} // namespace Platform
