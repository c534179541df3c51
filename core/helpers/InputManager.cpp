/*
 * A later copy returns before registering, so the reference stays with the first manager while
 * that one lives.
 */
#include "core/helpers/InputManager.h"

#include "platform/engine/GameObject.h"

namespace Com::Ombrix::Helper {

void InputManager::Awake() {
    if (_instance && _instance.Get() != this) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    Engine::Object::DontDestroyOnLoad(GetGameObject());
}

} // namespace Com::Ombrix::Helper
