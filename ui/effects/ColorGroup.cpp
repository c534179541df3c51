/*
 * Scales the brightness of a whole subtree from a recorded list of graphics and their HSV colours.
 * LateUpdate applies LightValue when it differs from the last one applied, while
 * SetLightValueForEffect applies it at once.
 */
#include "ui/effects/ColorGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/gui/Graphic.h"

namespace Com::Ombrix::View::Component {

namespace {

using HSV = Helper::EngineHelper::HSV;

void Collect(const Engine::Transform& node, std::vector<std::pair<Engine::Ref<Engine::Gui::Graphic>, HSV>>& into) {
    for (Engine::Gui::Graphic* graphic : node.GetGameObject()->GetComponents<Engine::Gui::Graphic>())
        into.emplace_back(graphic, HSV::FromColor(graphic->Color()));
    for (const Engine::Transform* child : node.Children()) Collect(*child, into);
}

} // namespace

void ColorGroup::Start() {
    ResetColor();
    GenerateColor();
}

void ColorGroup::ResetColor() {
    UpdateColor(1);
    // Makes the next LateUpdate apply LightValue again, even if it has not changed.
    _oldDarkValue = -1;
    _listImage.clear();
}

void ColorGroup::GenerateColor() {
    // Restores the recorded colours first; otherwise a dimmed colour would be recorded as the new
    // full brightness.
    ResetColor();
    Collect(*GetTransform(), _listImage);
}

void ColorGroup::SetLightValueForEffect(float value) {
    LightValue = value;
    UpdateColor(value);
}

void ColorGroup::LateUpdate() {
    if (LightValue == _oldDarkValue) return;
    _oldDarkValue = LightValue;
    UpdateColor(LightValue);
}

void ColorGroup::UpdateColor(float factor) {
    for (const auto& [graphic, recorded] : _listImage) {
        if (!graphic) continue;
        HSV shown = recorded;
        // Scaled from the recording, so repeated calls do not add up: 0.8 at factor 0.5 gives 0.4
        // each time.
        shown.SetValue(recorded.Value() * factor);  // the setter keeps it within 0..1
        graphic->SetColor(shown.GetColor());
    }
}

} // namespace Com::Ombrix::View::Component
