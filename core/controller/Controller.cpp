/*
 * Lets one controller persist across scene loads; another that awakens while it exists has its
 * game object destroyed.
 */
#include "core/controller/Controller.h"

#include "platform/engine/GameObject.h"

namespace Com::Ombrix::Core {

void Controller::Awake() {
    if (_instance) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    Engine::Object::DontDestroyOnLoad(GetGameObject());
}

} // namespace Com::Ombrix::Core
