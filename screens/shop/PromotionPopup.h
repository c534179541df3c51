/*
 * Declares the popup that offers a single promotion package, handed in by the caller as popup data
 * that BuildParam makes. Its references are public because the prefab builder fills them from
 * outside, and the private handlers take the events of the button, the picture, the connection and
 * the promotion module. Besides those references it holds one value of its own, the id in _itemId.
 */
#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/picture/DownloadableImage.h"
#include "ui/popup/BasePopup.h"

#include "platform/base/Table.h"
#include "platform/engine/Ref.h"
#include "platform/gui/text/RichTextLabel.h"

#include <memory>

namespace Com::Ombrix::WebService::Promotion {
class PromotionPackage;
struct CheckAvailableArgs;
struct PromotionEventArgs;
struct PurchaseItemArgs;
}

namespace Com::Ombrix::View::Popup {

// One promotion package on its own, over its downloaded background, with one button to buy it.
class PromotionPopup : public BasePopup {
public:
    static constexpr const char* PROMOTION_DATA = "PromotionData";
    using Package = std::shared_ptr<WebService::Promotion::PromotionPackage>;

    // The popup data for a package: the package itself under "PromotionData".
    static Base::Table BuildParam(Package promotionData);

    PopupName Name() const override { return PopupName::Promotion; }
    int ItemId() const { return _itemId; }

    // Assigned by the prefab builder once the component exists, so code that uses them must run
    // after the popup has been built.
    Engine::Ref<Engine::Gui::RichTextLabel> _rateText;
    Engine::Ref<Engine::Gui::RichTextLabel> _oldCreditText;
    Engine::Ref<Engine::Gui::RichTextLabel> _newCreditText;
    Engine::Ref<Engine::Gui::RichTextLabel> _titleText;
    Engine::Ref<Engine::Gui::RichTextLabel> _contentText;
    Engine::Ref<Engine::Gui::RichTextLabel> _priceText;
    Engine::Ref<EnhancedButton> GetButton;
    Engine::Ref<Engine::Gui::RichTextLabel> GetButtonLabel;
    // Parent of the texts and the buy button. Switching this one object hides them together while
    // the background stays.
    Engine::Ref<Engine::GameObject> _contentPopup;
    // A layer as large as the popup, lying between the background and the content panel.
    Engine::Ref<Engine::GameObject> _ray;
    Engine::Ref<::Com::Ombrix::View::Component::Control::DownloadableImage> _background;

protected:
    void OnShow() override;
    void OnHide() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override;

private:
    void UpdatePromotion(const WebService::Promotion::PromotionPackage& promotion);
    // Static, so the text comes from the amount and cannot depend on which popup asks.
    static std::string GetPrice(float price);

    void OnClickGet(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnDownloadImage(const void* sender, const Base::EventArgs& args);
    void OnCheckAvailable(const void* sender, const WebService::Promotion::CheckAvailableArgs& args);
    void OnPromotionRemoved(const void* sender, const WebService::Promotion::PromotionEventArgs& args);
    void OnPurchasedItem(const void* sender, const WebService::Promotion::PurchaseItemArgs& args);
    void OnPaymentFailed(const void* sender, const Base::EventArgs& args);
    void OnConnectionLost(const void* sender, const Base::EventArgs& args);
    void OnConnectionLive(const void* sender, const Base::EventArgs& args);

    // Stays 0 until a package has been taken in.
    int _itemId = 0;
};

} // namespace Com::Ombrix::View::Popup
