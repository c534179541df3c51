/*
 * Ties the slot machine to the popup's life: the sound is enabled before the machine shows, and
 * the machine is hidden before the base popup's own hide step runs.
 */
#include "screens/competition/SlotPopup.h"

#include "core/analytics/AnalyticsHelper.h"

namespace Com::Ombrix::View::Popup {

void SlotPopup::OnInit() {
    BasePopup::OnInit();
    if (_slotMachine) _slotMachine->Init();
    if (_reward) _reward->Init();
}

void SlotPopup::OnShow() {
    BasePopup::OnShow();
    Helper::AnalyticsHelper::Instance().TrackOpenSlotPopup();
    if (_soundControl) _soundControl->Enable();
    if (_slotMachine) _slotMachine->Show();
}

void SlotPopup::OnHide() {
    if (_slotMachine) _slotMachine->Hide();
    BasePopup::OnHide();
}

} // namespace Com::Ombrix::View::Popup
