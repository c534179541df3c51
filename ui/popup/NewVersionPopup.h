#pragma once

#include "ui/popup/BasePopup.h"

namespace Com::Ombrix::View {

// Sends the player to the store. Opened with {"isDroppedVersion": true} it can no longer be
// dismissed, by its later button or the back key, for the rest of the run.
class NewVersionPopup : public BasePopup {
public:
    PopupName Name() const override { return PopupName::NewVersion; }

    Engine::Ref<EnhancedButton> _updateButton;
    Engine::Ref<EnhancedButton> _laterButton;

protected:
    void OnShow() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickUpdate(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnClickLater(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
};

} // namespace Com::Ombrix::View
