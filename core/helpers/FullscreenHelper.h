#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Engine::Gui {
class Button;
}

namespace Com::Ombrix::Helper {

// Removes the canvas assigned as MainCanvas when created and hides its own object when started.
class FullscreenHelper final : public Engine::Behaviour {
public:
    // Scene data; the two buttons are not used.
    Engine::Ref<Engine::GameObject> MainCanvas;
    Engine::Ref<Engine::Gui::Button> Fullscreen;
    Engine::Ref<Engine::Gui::Button> Fitscreen;

    bool IsFullScreen() const { return _isFullScreen; }
    void SetIsFullScreen(bool isFullScreen) { _isFullScreen = isFullScreen; }
    // The engine's full-screen flag.
    bool FullScreen() const;

    Base::Event<> ChangeScreenStateHandler;
    void OnChangeScreenState() { ChangeScreenStateHandler.Raise(this); }

protected:
    void Awake() override;
    void Start() override;

private:
    bool _isFullScreen = false;
};

} // namespace Com::Ombrix::Helper
