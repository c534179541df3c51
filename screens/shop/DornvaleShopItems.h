#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "core/timer/TimerManager.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>

namespace Engine::Gui {
class CanvasGroup;
class Image;
class LayoutElement;
class RawImage;
class RichTextLabel;
}
namespace Com::Ombrix::View::Component::Control {
class DownloadableImage;
}
namespace Com::Ombrix::WebService::Image {
class TextureRef;
struct DownloadedImageArgs;
}
namespace Com::Ombrix::WebService::Promotion {
class PromotionPackage;
}
namespace Com::Ombrix::WebService::Shop {
class ShopItemData;
}

namespace Com::Ombrix::Dornvale::View::Popup {

using ::Com::Ombrix::View::EnhancedButton;

// The time an offer has left: days and hours from one whole day on, else hours and minutes.
void ShowTimeLeft(Base::TimeSpan timeSpan, Engine::Gui::RichTextLabel* dayText, Engine::Gui::RichTextLabel* hourText,
                  Engine::Gui::RichTextLabel* dayLabel, Engine::Gui::RichTextLabel* hourLabel);

// One chip package of the shop: its chips, its price on the buy button and its picture. It buys for
// the player, or as a gift for another account.
class DornvaleShopItem : public ::Com::Ombrix::View::BaseView {
public:
    void UpdateData(const ::Com::Ombrix::WebService::Shop::ShopItemData& shopItemData, int offerAccountId, int index);
    // Lets go of the picture and destroys the row.
    void Dispose();

    int ItemId() const { return _itemId; }
    int OfferAccountId() const { return _offerAccountId; }

    // Raised with the row as sender once its purchase has started and the loading popup is up.
    Base::Event<> PurchaseStartedHandler;

    Engine::Ref<EnhancedButton> PurchaseButton;
    Engine::Ref<Engine::Gui::RichTextLabel> PurchaseButtonLabel;
    Engine::Ref<Engine::Gui::RichTextLabel> Chip;
    Engine::Ref<Engine::Gui::LayoutElement> _layoutElement;
    Engine::Ref<Engine::Gui::Image> _background;
    Engine::Ref<Engine::Gui::RawImage> _iconChipImage;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnDownloadImage(const void* sender, const ::Com::Ombrix::WebService::Image::DownloadedImageArgs& args);
    void OnDownloadFailed(const void* sender, const ::Com::Ombrix::WebService::Image::DownloadedImageArgs& args);
    // The pack's own picture, or the look's pack where it has none.
    void ShowPicture(std::shared_ptr<Engine::Texture> texture);
    void OnClickPurchase(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnConnectionLost(const void* sender, const Base::EventArgs& args);
    void OnConnectionLive(const void* sender, const Base::EventArgs& args);

protected:
    void ReleaseTexture();

private:
    int _itemId = 0;
    std::shared_ptr<::Com::Ombrix::WebService::Image::TextureRef> _textureRef;
    int _token = -1;
    std::string _url;
    int _offerAccountId = -1;
    bool _hasPrice = false;
};

// What a promotion row shows, wired by its builder; the shop's two promotion rows share it.
struct PromotionRowViews {
    Engine::Ref<Engine::Gui::RichTextLabel> PurchaseButtonLabel;
    Engine::Ref<Engine::Gui::Image> _background;
    Engine::Ref<Engine::Gui::RichTextLabel> _oldChipText;
    Engine::Ref<Engine::Gui::RichTextLabel> _newChipText;
    Engine::Ref<Engine::Gui::RichTextLabel> _rateChipText;
    Engine::Ref<::Com::Ombrix::View::Component::Control::DownloadableImage> _downloadableImage;
    Engine::Ref<Engine::Gui::RichTextLabel> _dayText;
    Engine::Ref<Engine::Gui::RichTextLabel> _hourText;
    Engine::Ref<Engine::Gui::RichTextLabel> _dayLabel;
    Engine::Ref<Engine::Gui::RichTextLabel> _hourLabel;
    Engine::Ref<Engine::Gui::RichTextLabel> _title;
    Engine::Ref<Engine::Gui::RichTextLabel> _description;
    Engine::Ref<Engine::Gui::CanvasGroup> _infoCanvasGroup;
};

// One shop promotion: old and new chips, the rate, its picture and the time it has left.
class DornvalePromotionItem : public ::Com::Ombrix::View::BaseView, public PromotionRowViews {
public:
    void UpdateData(const ::Com::Ombrix::WebService::Promotion::PromotionPackage& data);
    // Stops the countdown, resets the picture and destroys the row.
    void Dispose();

    int ItemId() const { return _itemId; }
    // Raised with the row as sender once its purchase has started and the loading popup is up.
    Base::Event<> PurchaseStartedHandler;

    Engine::Ref<EnhancedButton> PurchaseButton;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnDisable() override;

private:
    void GetTimeString(Base::TimeSpan timeSpan);
    void OnCountdownTimerHandler();
    void OnDownloadImage(const void* sender, const Base::EventArgs& args);
    void OnClickPurchaseButtonHandler(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnConnectionLost(const void* sender, const Base::EventArgs& args);
    void OnConnectionLive(const void* sender, const Base::EventArgs& args);

    Base::TimeSpan _timeSpanCountDown;
    std::unique_ptr<::Com::Ombrix::Helper::TimerManager::Timer> _countdownTimer;
    int _itemId = 0;
};

} // namespace Com::Ombrix::Dornvale::View::Popup
