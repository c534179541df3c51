/*
 * Looks a value up in one list and uses its position to pick the sprite from a parallel list, with
 * each Initialize either taking its lists whole or leaving the old ones untouched.
 */
#include "screens/lobby/SwitchColorImageComponent.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"

#include <algorithm>

namespace Com::Ombrix::Dornvale::View::Intro::Common {

void SwitchColorImageComponent::Awake() { _target = GetGameObject()->GetComponent<Engine::Gui::Image>(); }

void SwitchColorImageComponent::Initialize(const std::optional<std::vector<ControlValue>>& values) {
    // Spare sprites are allowed, but 3 values against 2 sprites are refused and the earlier values
    // stay.
    if (values && _sprites.size() >= values->size()) _values = *values;
}

void SwitchColorImageComponent::Initialize(const std::optional<std::vector<ControlValue>>& values,
                                           const std::optional<std::vector<Engine::Gui::SpritePtr>>& sprites) {
    if (!values || !sprites || sprites->size() < values->size()) return;
    _values = *values;
    _sprites = *sprites;
}

void SwitchColorImageComponent::UpdateValue(const ControlValue& value) {
    // If a value is listed twice, the first position decides the sprite.
    const auto found = std::find(_values.begin(), _values.end(), value);
    if (found == _values.end() || !_target) return;
    const auto index = static_cast<std::size_t>(found - _values.begin());
    // The sprites are scene data and may have been changed since the values were taken.
    if (index < _sprites.size()) _target->SetSprite(_sprites[index]);
}

} // namespace Com::Ombrix::Dornvale::View::Intro::Common
