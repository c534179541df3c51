/*
 * Enforces exclusivity among registered toggles by calling their setters, which call back into the
 * group through Toggle::Set. Loops that switch toggles therefore run over copies of the list, not
 * over _toggles itself.
 */
#include "platform/gui/controls/ToggleGroup.h"

#include "platform/gui/controls/Toggle.h"

#include <algorithm>

namespace Engine::Gui {

std::vector<Ref<Toggle>> ToggleGroup::Live() const {
    std::vector<Ref<Toggle>> live;
    for (const auto& toggle : _toggles)
        if (toggle) live.push_back(toggle);
    return live;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& toggle : _toggles)
        if (toggle && toggle->IsOn()) on.push_back(toggle.Get());
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = _allowSwitchOff;
    // Lifted for the loop, since Toggle::Set would otherwise turn the last toggle straight back
    // on; the caller's setting is restored afterwards.
    _allowSwitchOff = true;
    for (const auto& toggle : Live()) {
        if (sendCallback) toggle->SetIsOn(false);
        else toggle->SetIsOnWithoutNotify(false);
    }
    _allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // A snapshot: a listener may move toggles between groups.
    for (const auto& other : Live()) {
        if (other.Get() == &toggle) continue;
        if (sendCallback) other->SetIsOn(false);
        else other->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), Ref<Toggle>(&toggle)) == _toggles.end()) _toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Takes the chance to drop entries whose toggle is gone.
    std::erase_if(_toggles, [&toggle](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::EnsureValidState() {
    const auto live = Live();
    if (!_allowSwitchOff && !AnyTogglesOn() && !live.empty()) live.front()->SetIsOn(true);
    // Read after the step above so that it counts a toggle just turned on. The earliest registered
    // one stays: with the first and third on, only the third is switched off.
    const auto on = ActiveToggles();
    for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

} // namespace Engine::Gui
