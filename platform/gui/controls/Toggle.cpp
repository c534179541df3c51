/*
 * Flips an on/off state on click, fades the check mark to match and defers to a group for
 * exclusivity. _group is the group asked for, while _registeredIn is the one joined, which happens
 * only while the toggle is enabled.
 */
#include "platform/gui/controls/Toggle.h"

#include "platform/gui/Graphic.h"
#include "platform/gui/controls/ToggleGroup.h"

namespace Engine::Gui {

void Toggle::SetGroup(ToggleGroup* group) {
    _group = group;
    if (IsActiveAndEnabled()) JoinGroup(group);
    PlayEffect(true);
}

void Toggle::SetCheckMark(Graphic* graphic) {
    _checkMark = graphic;
    PlayEffect(true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    JoinGroup(_group.Get());
    PlayEffect(true);
}

void Toggle::OnDisable() {
    JoinGroup(nullptr);
    Selectable::OnDisable();
}

void Toggle::Set(bool value, bool notify) {
    if (_isOn == value) return;
    // Stored before the group is told, so the others, switching off in turn, find a toggle still
    // on and are not forced back.
    _isOn = value;
    if (ToggleGroup* group = _registeredIn.Get(); group && group->IsActiveAndEnabled()) {
        // The last toggle on in a group that needs one stays on.
        if (_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            _isOn = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    PlayEffect(_toggleTransition == ToggleTransition::None);
    // No event when the group refused the switch-off: _isOn is true again while value is false.
    if (notify && _isOn == value) _onValueChanged.Raise(this, {_isOn});
}

void Toggle::PlayEffect(bool instant) {
    Graphic* mark = _checkMark.Get();
    if (!mark) return;
    Engine::Color tint = mark->TintColor();
    tint.a = _isOn ? 1.0f : 0.0f;
    mark->CrossFadeColor(tint, instant ? 0 : FadeSeconds, true, true);
}

void Toggle::JoinGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _registeredIn.Get()) old->UnregisterToggle(*this);
    _registeredIn = group;
    if (!group) return;
    group->RegisterToggle(*this);
    if (_isOn) group->NotifyToggleOn(*this);
}

} // namespace Engine::Gui
