/*
 * Makes a blank texture of the current screen size as the still, clearing the previous one first
 * so that one exists at a time.
 */
#include "platform/engine/ScreenBlur.h"

#include "platform/engine/Application.h"

namespace Engine {

const std::shared_ptr<Texture>& ScreenBlur::CaptureScreen() {
    Clear();
    _texture = std::make_shared<Engine::Texture>(Screen::Width(), Screen::Height());
    return _texture;
}

void ScreenBlur::Clear() {
    if (_texture) _texture->Destroy();
    _texture.reset();
}

} // namespace Engine
