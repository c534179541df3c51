#include "app/Scenes.h"

#include "platform/engine/SceneManager.h"

namespace Dornvale::App {

void RegisterScenes() {
    Engine::SceneManager::Register(BootScene, [] {});
}

} // namespace Dornvale::App
