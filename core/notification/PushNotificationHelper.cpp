/*
 * The first Instance() call creates the holder object; Awake records the component, Start
 * subscribes it to token events, and each token then goes straight to the attribution service.
 */
#include "core/notification/PushNotificationHelper.h"

#include "platform/engine/GameObject.h"
#include "platform/services/Attribution.h"

#include <string>

namespace Com::Ombrix::Helper {

PushNotificationHelper* PushNotificationHelper::Instance() {
    if (!_instance) {
        Engine::GameObject* holder = Engine::GameObject::Create(std::string(_InstanceName));
        Engine::Object::DontDestroyOnLoad(holder);
        holder->AddComponent<PushNotificationHelper>();
    }
    // Only Awake sets _instance, so this is null unless AddComponent has already run it.
    return _instance.Get();
}

void PushNotificationHelper::Awake() {
    if (!_instance) _instance = this;
}

void PushNotificationHelper::Start() {
    Platform::PushMessaging::Instance().TokenReceived.Add(this, &PushNotificationHelper::OnTokenReceived);
    _subscribed = true;
}

// The service outlives the component.
void PushNotificationHelper::OnDestroy() {
    // A component destroyed before its Start never subscribed and has nothing to remove.
    if (_subscribed) Platform::PushMessaging::Instance().TokenReceived.Remove(this, &PushNotificationHelper::OnTokenReceived);
}

void PushNotificationHelper::OnTokenReceived(Base::Event<Platform::PushTokenArgs>::Sender,
                                             const Platform::PushTokenArgs& e) {
    Platform::Attribution::Instance().SetUninstallToken(e.Token);
}

} // namespace Com::Ombrix::Helper
