#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Engine::Gui {
class Camera;
class InputField;
}

namespace Com::Ombrix::Helper {

// The one input manager, kept across scenes; a second copy destroys its object.
class InputManager final : public Engine::Behaviour {
public:
    static InputManager* Instance() { return _instance.Get(); }

    // Scene data.
    Engine::Ref<Engine::Gui::Camera> PosCamera;

    // The text inputs need nothing of this manager on this platform.
    static void SelectInput(Engine::Gui::InputField* input) {}
    static void DeselectInput(Engine::Gui::InputField* input) {}

protected:
    void Awake() override;

private:
    static inline Engine::Ref<InputManager> _instance;
};

} // namespace Com::Ombrix::Helper
