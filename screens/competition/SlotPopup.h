#pragma once

#include "screens/competition/SlotMachine.h"
#include "screens/competition/SlotReward.h"

#include "ui/popup/BasePopup.h"

#include "platform/engine/Ref.h"

namespace Com::Ombrix::View::Popup {

// The lobby's host of the slot machine: heard, shown while open, and idle again once closed.
class SlotPopup : public BasePopup {
public:
    PopupName Name() const override { return PopupName::Slot; }

    Engine::Ref<View::Component::Slot::SlotMachine> _slotMachine;
    Engine::Ref<View::Component::Slot::SlotReward> _reward;
    Engine::Ref<View::Component::Slot::SlotSoundControl> _soundControl;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
};

} // namespace Com::Ombrix::View::Popup
