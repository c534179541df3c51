/*
 * Keeps a single scene-defaults object alive across scene loads and offers it to the core through
 * a port.
 */
#include "app/shell/config/DornvaleClientConfig.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Com::Ombrix::Dornvale {

namespace {
Engine::Ref<DornvaleClientConfig> instance;
} // namespace

DornvaleClientConfig* DornvaleClientConfig::Instance() { return instance.Get(); }

void DornvaleClientConfig::Awake() {
    // A later copy leaves before it can replace the instance or the port's provider.
    if (instance) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    instance = this;
    // Looks the instance up when asked instead of capturing a pointer.
    Core::SceneDefaultsPort::Provide([]() -> Core::ISceneDefaultsPort* { return Instance(); });
    Engine::Object::DontDestroyOnLoad(GetGameObject());
}

} // namespace Com::Ombrix::Dornvale
