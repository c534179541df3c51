#pragma once

#include "ui/controls/LabelButton.h"
#include "ui/popup/BasePopup.h"

#include "platform/engine/Ref.h"

namespace Com::Ombrix::View::Popup {

// Tells the player the chips do not suffice. Its button leads to the chip shop, or, opened with
// {"isOkeButton": true}, only closes the popup.
class NoMoneyPopup : public BasePopup {
public:
    static constexpr const char* KEY_IS_OKE_BUTTON = "isOkeButton";

    PopupName Name() const override { return PopupName::NoMoney; }

    Engine::Ref<EnhancedLabelButton> StoreButton;

protected:
    void OnShow() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override;

private:
    void OnClickStoreButton(const void* sender, const Base::EventArgs& args);

    bool _isOkeButton = false;
};

} // namespace Com::Ombrix::View::Popup
