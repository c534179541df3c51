/*
 * Holds the widgets of the popup and the handlers that keep them current; it stores no copy of the
 * piggy bank, so each refresh reads the module again.
 */
#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/picture/DownloadableImage.h"
#include "ui/popup/BasePopup.h"
#include "ui/text/Countdowns.h"

#include "platform/engine/Ref.h"
#include "platform/gui/text/RichTextLabel.h"

namespace Com::Ombrix::View::Popup {

// The player's piggy bank: its amounts, price and boost countdown, sold through the store.
class PiggyBankPopup : public BasePopup {
public:
    PopupName Name() const override { return PopupName::PiggyBank; }

    Engine::Ref<::Com::Ombrix::View::Component::Control::DownloadableImage> _background;
    // Inactive from the start of each refresh until the background image has loaded.
    Engine::Ref<Engine::GameObject> _content;
    Engine::Ref<Engine::Gui::RichTextLabel> _title;
    Engine::Ref<Engine::Gui::RichTextLabel> _description;
    Engine::Ref<Engine::Gui::RichTextLabel> _purchaseLabel;
    // Carries the piggy bank's Amount and is hidden when there is no boost, while
    // `_finalAmountLabel` carries the Reward in both cases.
    Engine::Ref<Engine::Gui::RichTextLabel> _amountLabel;
    Engine::Ref<Engine::Gui::RichTextLabel> _finalAmountLabel;
    // Made visible by OnRemainTimeUpdated alone; UpdatePiggyBank can only hide it.
    Engine::Ref<::Com::Ombrix::View::Component::MajorTimeCountDown> _countDown;
    Engine::Ref<EnhancedButton> _purchaseButton;

protected:
    void OnShow() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void UpdatePiggyBank();
    void OnPiggyUpdated(const void* sender, const Base::EventArgs& args);
    void OnRemainTimeUpdated(const void* sender, const Base::EventArgs& args);
    void OnDownloadImage(const void* sender, const Base::EventArgs& args);
    void OnClickPurchase(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnPurchasedItem(const void* sender, const Base::EventArgs& args);
    void OnPaymentFailed(const void* sender, const Base::EventArgs& args);
    void OnConnectionLost(const void* sender, const Base::EventArgs& args);
    void OnConnectionLive(const void* sender, const Base::EventArgs& args);
};

} // namespace Com::Ombrix::View::Popup
