#pragma once

#include "ui/controls/ControlValue.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <optional>
#include <vector>

namespace Engine::Gui {
class Image;
}

namespace Com::Ombrix::Dornvale::View::Intro::Common {

using Com::Ombrix::View::ControlValue;

// Shows on the image of its object the sprite that goes with a value: value i of its list, sprite
// i of its sprites. A list with fewer sprites than values is refused.
class SwitchColorImageComponent : public Engine::Behaviour {
public:
    void Initialize(const std::optional<std::vector<ControlValue>>& values);
    void Initialize(const std::optional<std::vector<ControlValue>>& values,
                    const std::optional<std::vector<Engine::Gui::SpritePtr>>& sprites);
    // Nothing for a value outside the list.
    void UpdateValue(const ControlValue& value);

    const std::vector<ControlValue>& Values() const { return _values; }

    Engine::Ref<Engine::Gui::Image> _target;
    std::vector<Engine::Gui::SpritePtr> _sprites;

protected:
    void Awake() override;

private:
    std::vector<ControlValue> _values;
};

} // namespace Com::Ombrix::Dornvale::View::Intro::Common
