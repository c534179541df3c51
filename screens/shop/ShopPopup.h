/*
 * Declares the shop popup and its two row classes, one for chip packages and one for promotions.
 * The rows implement the item side of a recycling list and the popup implements the delegate side,
 * so the list can create, size and fill rows without knowing what they sell. The popup owns the
 * data in two vectors, and a row gets its data from it through SetData. Between uses a row is put
 * aside with OnDeactive, and Dispose ends it for good.
 */
#pragma once

#include "screens/shop/DornvaleShopItems.h"

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/popup/BasePopup.h"
#include "ui/scroll/EnhancedScroll.h"
#include "ui/widgets/TabGroup.h"

#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "webservice/meta/shop/ShopItemData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Gui {
class AspectRatioFitter;
class CanvasGroup;
class Image;
class RichTextLabel;
}
namespace Com::Ombrix::View::Component::Control {
class DownloadableImage;
}
namespace Com::Ombrix::WebService::Credit {
struct UpdateCreditEventArgs;
struct VipStatusUpdatedArgs;
}
namespace Com::Ombrix::WebService::Promotion {
class PromotionPackage;
struct PromotionEventArgs;
struct PurchaseItemArgs;
}
namespace Com::Ombrix::WebService::Shop {
struct PurchaseItemArgs;
}

namespace Com::Ombrix::View::Popup::Shop {

namespace Scroll = ::Com::Ombrix::View::Component::Control::Scroll;

// A chip package as a row of the recycling list.
class ShopItem : public ::Com::Ombrix::Dornvale::View::Popup::DornvaleShopItem, public Scroll::IEnhancedScrollItem {
public:
    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    // Names BaseView explicitly because this override hides the base function of the same name;
    // without the qualifier it would call itself.
    Engine::Transform* GetTransform() const override { return BaseView::GetTransform(); }
    // A row waiting for reuse does not hold on to its picture.
    void OnDeactive() override { ReleaseTexture(); }
    void Dispose() override;
    // Must equal the key that ShopPopup::GetType gives for the package tab, since CreateObject
    // compares against it.
    Scroll::ItemType GetType() const override { return typeid(ShopItem); }
    Engine::Vector2 GetSize() const;

private:
    int _index = 0;
};

// A shop promotion as a row of the recycling list; its time left follows the promotion module's tick.
class PromotionItem : public BaseView,
                      public ::Com::Ombrix::Dornvale::View::Popup::PromotionRowViews,
                      public Scroll::IEnhancedScrollItem {
public:
    // The row does not read the index passed here; its place in the list is kept through SetIndex.
    void UpdateData(const ::Com::Ombrix::WebService::Promotion::PromotionPackage& data, int index);

    int ItemId() const { return _itemId; }
    // Seconds, never negative: UpdateData raises lower values to 0 and the tick stops there.
    int RemainTime() const { return _remainTime; }

    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    Engine::Transform* GetTransform() const override { return BaseView::GetTransform(); }
    void OnDeactive() override;
    void Dispose() override;
    Scroll::ItemType GetType() const override { return typeid(PromotionItem); }

    // Public so that the row builder can set it through a pointer to member, which lets one
    // builder serve row classes that name their button differently.
    Engine::Ref<EnhancedButton> _purchaseButton;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnDisable() override;

private:
    void ShowRemainTime();
    void OnRemainTimeUpdate(const void* sender, const Base::EventArgs& args);
    void OnDownloadImage(const void* sender, const Base::EventArgs& args);
    void OnClickPurchase(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnConnectionLost(const void* sender, const Base::EventArgs& args);
    void OnConnectionLive(const void* sender, const Base::EventArgs& args);

    int _index = 0;
    int _itemId = 0;
    int _remainTime = 0;
    // Kept apart from the button's own state because UpdateData and each tick of the countdown set
    // the button again from this flag.
    bool _connectionLost = false;
};

} // namespace Com::Ombrix::View::Popup::Shop

namespace Com::Ombrix::View::Popup {

// The framework's chip shop: the promotions and the chip packages in one recycling list under a tab
// bar that shows only while promotions can be offered. Opened with {"toAccountId": id} it sells the
// packages as a gift to that account.
class ShopPopup : public BasePopup, public Shop::Scroll::IEnhancedScrollDelegate {
public:
    static constexpr const char* KEY_TO_ACCOUNT_ID = "toAccountId";
    // These are positions in TabGroup's Tabs, so the prefab must add the promotion tab first and
    // the package tab second.
    static constexpr int PromotionTab = 0;
    static constexpr int PackageTab = 1;

    PopupName Name() const override { return PopupName::Shop; }

    // The account that receives the packages, or -1 when the shop is not opened as a gift.
    int ToAccountId() const { return _toAccountId; }
    // In rising order of Credit once loaded, and empty again after the popup is hidden. The
    // reference shows later reloads, so an index kept from before may point at a different
    // package.
    const std::vector<::Com::Ombrix::WebService::Shop::ShopItemData>& Packages() const { return _packages; }
    const std::vector<std::shared_ptr<::Com::Ombrix::WebService::Promotion::PromotionPackage>>& Promotions() const {
        return _promotions;
    }

    // The next four functions are called by the list. Their indexes refer to the packages or the
    // promotions, depending on the selected tab.
    Shop::Scroll::IEnhancedScrollItem* CreateObject(Shop::Scroll::EnhancedScroll& scroll, Shop::Scroll::ItemType type) override;
    Shop::Scroll::ItemType GetType(Shop::Scroll::EnhancedScroll& scroll, int indexData) override;
    void SetData(Shop::Scroll::EnhancedScroll& scroll, Shop::Scroll::IEnhancedScrollItem& item, int indexData) override;
    Engine::Vector2 GetSizeItem(Shop::Scroll::EnhancedScroll& scroll, int indexData) override;

    Engine::Ref<Engine::Gui::RichTextLabel> Title;
    // Templates for the rows. The popup copies them for the list and also, briefly, to measure a
    // row.
    Engine::Prefab _baseShopItem;
    Engine::Prefab _basePromotionItem;
    Engine::Ref<Shop::Scroll::EnhancedScroll> _enhancedScroll;
    Engine::Ref<Engine::Gui::RichTextLabel> _chipText;
    Engine::Ref<Engine::GameObject> _vipObject;
    Engine::Ref<::Com::Ombrix::View::Component::Tab::TabGroup> TabGroup;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnShowComplete() override;
    void OnHide() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override;

private:
    int SelectedTab() const;
    void ShowTabBar(bool shown);
    // Both loaders replace their vector, sort it and restart the list at the new length. The
    // matching tab should already be selected when they run.
    void LoadShopPackages();
    void LoadPromotionPackages();
    // Measured once on a copy of each template.
    Engine::Vector2 PackageSize();
    float PromotionAspect();

    void OnTabIndexChanged(const void* sender, const Base::EventArgs& args);
    void OnLoadComplete(const void* sender, const Base::EventArgs& args);
    void OnUpdatePromotion(const void* sender, const Base::EventArgs& args);
    void OnRemovePromotion(const void* sender, const ::Com::Ombrix::WebService::Promotion::PromotionEventArgs& args);
    void OnVipStatusChange(const void* sender, const ::Com::Ombrix::WebService::Credit::VipStatusUpdatedArgs& args);
    void OnCreditUpdated(const void* sender, const ::Com::Ombrix::WebService::Credit::UpdateCreditEventArgs& args);
    void OnShopPurchased(const void* sender, const ::Com::Ombrix::WebService::Shop::PurchaseItemArgs& args);
    void OnPromotionPurchased(const void* sender, const ::Com::Ombrix::WebService::Promotion::PurchaseItemArgs& args);
    void OnPaymentFailed(const void* sender, const Base::EventArgs& args);

    // Either -1 or a positive id; OnShow turns anything else into -1.
    int _toAccountId = -1;
    // Holds no null entries, since the loader erases them before the list can ask for a row.
    std::vector<std::shared_ptr<::Com::Ombrix::WebService::Promotion::PromotionPackage>> _promotions;
    std::vector<::Com::Ombrix::WebService::Shop::ShopItemData> _packages;
    // No value means not measured yet. An empty size means that measuring was tried and found
    // nothing, and it is not tried again.
    std::optional<Engine::Vector2> _packageSize;
    std::optional<float> _promotionAspect;
};

} // namespace Com::Ombrix::View::Popup
