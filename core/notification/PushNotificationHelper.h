#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/services/PushMessaging.h"

#include <string_view>

namespace Com::Ombrix::Helper {

// Hands every push token the device receives to the install-attribution service, so uninstalls can
// be measured. Lives on its own persistent object, made on first use.
class PushNotificationHelper : public Engine::Behaviour {
public:
    static constexpr std::string_view _InstanceName = "PushNotificationHelper";

    static PushNotificationHelper* Instance();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnTokenReceived(Base::Event<Platform::PushTokenArgs>::Sender sender, const Platform::PushTokenArgs& e);

    static inline Engine::Ref<PushNotificationHelper> _instance;
    bool _subscribed = false;
};

} // namespace Com::Ombrix::Helper
