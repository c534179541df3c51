/*
 * The full-screen query reads the engine's state on each call and ignores the flag that
 * SetIsFullScreen stores.
 */
#include "core/helpers/FullscreenHelper.h"

#include "platform/engine/Application.h"

namespace Com::Ombrix::Helper {

bool FullscreenHelper::FullScreen() const { return Engine::Screen::FullScreen(); }

void FullscreenHelper::Awake() {
    if (MainCanvas) Engine::Object::Destroy(MainCanvas.Get());
}

void FullscreenHelper::Start() { GetGameObject()->SetActive(false); }

} // namespace Com::Ombrix::Helper
