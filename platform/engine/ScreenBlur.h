#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Texture.h"

#include <memory>

namespace Engine {

// A blurred still of the screen, for a backdrop. Headless nothing is drawn, so the still is a clear
// texture of the screen's size. The component owns its still: a new capture or Clear destroys the
// previous one.
class ScreenBlur : public Component {
public:
    const std::shared_ptr<Engine::Texture>& CaptureScreen();
    // Null until captured and after Clear.
    const std::shared_ptr<Engine::Texture>& Texture() const { return _texture; }
    void Clear();

private:
    std::shared_ptr<Engine::Texture> _texture;
};

} // namespace Engine
