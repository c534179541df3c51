#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Engine::Gui {
class Image;
}

namespace Com::Ombrix::View {

// The dimming background, placed as the first child of the popup it sits behind.
class Overlay : public Engine::Behaviour {
public:
    static constexpr float SHOW_TIME = 0.3f;
    static constexpr float SHOW_ALPHA = 0.8f;

    // Fades in after `delay` and moves behind `target` when the fade begins; `force` does both at once.
    virtual void Show(Engine::Transform* target, float delay, bool force);
    void Hide(float delay, bool force);
    // As Hide, then destroys the overlay once faded.
    void Dispose(float delay, bool force);

    Engine::Ref<Engine::Gui::Image> ImageBackground;

protected:
    // A plain tinted colour, whatever sprite the template had.
    void Start() override;

private:
    void FadeTo(float alpha, float delay, bool force, bool dispose);
};

} // namespace Com::Ombrix::View
