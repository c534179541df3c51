#pragma once

#include "platform/base/Event.h"
#include "platform/gui/controls/Selectable.h"
#include "platform/gui/controls/ValueArgs.h"

namespace Engine::Gui {

class ToggleGroup;

// An on/off control: a click flips it, and its check mark graphic shows while it is on. In a group
// at most one toggle is on, and unless the group allows none, one always is.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* CheckMark() const { return _checkMark.Get(); }
    void SetCheckMark(Graphic* graphic);
    ToggleTransition GetToggleTransition() const { return _toggleTransition; }
    void SetToggleTransition(ToggleTransition transition) { _toggleTransition = transition; }
    Base::Event<ValueArgs<bool>>& OnValueChanged() { return _onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr float FadeSeconds = 0.1f;

    void Set(bool value, bool notify);
    void PlayEffect(bool instant);
    void JoinGroup(ToggleGroup* group);

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Ref<ToggleGroup> _registeredIn;
    Ref<Graphic> _checkMark;
    ToggleTransition _toggleTransition = ToggleTransition::Fade;
    Base::Event<ValueArgs<bool>> _onValueChanged;
};

} // namespace Engine::Gui
