#pragma once

#include "platform/base/Event.h"
#include "platform/services/CompletionQueue.h"
#include "platform/services/Service.h"

#include <string>

namespace Platform {

struct PushTokenArgs {
    std::string Token;
};

// The push-messaging SDK: the program only hears the device's token.
class PushMessaging : public Service<PushMessaging> {
public:
    virtual ~PushMessaging() = default;

    // Raised with the service as sender whenever the device receives a (new) token.
    Base::Event<PushTokenArgs> TokenReceived;
};

template <> std::shared_ptr<PushMessaging> Service<PushMessaging>::MakeDefault();

class InMemoryPushMessaging final : public PushMessaging {
public:
    CompletionQueue& Completions() { return _completions; }
    // The device receives a token: TokenReceived is raised on a later frame.
    void DeliverToken(std::string token);

private:
    CompletionQueue _completions;
};

} // namespace Platform
