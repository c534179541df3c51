#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/scroll/EnhancedScroll.h"

#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"
#include "webservice/credit/CreditRecords.h"
#include "webservice/image/DownloadedImageArgs.h"
#include "webservice/surprise/Surprise.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

namespace Engine::Gui {
class Image;
class LayoutElement;
class RawImage;
class RichTextLabel;
}

namespace Com::Ombrix::View::InGame::Suprise {

namespace SurpriseScroll = View::Component::Control::Scroll;

// Two items side by side; the second slot is empty after an odd last item.
struct SurpriseGroup {
    std::array<std::optional<WebService::Surprise::Surprise>, 2> DataSurprises;
};

// One item of the list: its picture, its price, red while the chips do not cover it, and its
// selection.
class SurpriseItem : public BaseView {
public:
    static constexpr Engine::Color NoMoneyPriceColor{1, 0, 0, 1};

    // Scene data.
    Engine::Ref<Engine::GameObject> SelectObject;
    Engine::Ref<EnhancedButton> SeclectButton;
    Engine::Ref<Engine::Gui::RawImage> ItemImage;
    Engine::Ref<Engine::Gui::RichTextLabel> Price;
    Engine::Ref<Engine::Gui::Image> _selectImg;
    Engine::Color _normalBGColor = Engine::Color::White();
    Engine::Color _selectedBGColor = Engine::Color::White();
    Engine::Color _normalPriceColor = Engine::Color::White();
    Engine::Color _selectedPriceColor = Engine::Color::White();

    std::function<void(SurpriseItem*)> OnSelectHander;
    std::optional<WebService::Surprise::Surprise> Data;

    void UpdateData(const WebService::Surprise::Surprise& data);
    void SetStateSelect(bool active);
    void Deactive();
    void Dispose();
    void ClearCacheImage() { ReleasePicture(); }
    bool HasPicture() const { return _textureRef != nullptr; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickSelect(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnUpdateCredit(const void* sender, const WebService::Credit::UpdateCreditEventArgs& args);
    void OnDownloadImage(const void* sender, const WebService::Image::DownloadedImageArgs& args);
    void UpdatePriceColor(int chips);
    void ReleasePicture();

    std::shared_ptr<WebService::Image::TextureRef> _textureRef;
    int _token = 0;
    bool _selected = false;
};

// One entry of the list: a row of item cells.
class SurpriseItemGroup : public BaseView, public SurpriseScroll::IEnhancedScrollItem {
public:
    std::vector<Engine::Ref<SurpriseItem>> SurpriseItems;
    Engine::Ref<Engine::Gui::LayoutElement> _layoutElement;

    // Cell i shows item i, or goes away when there is none.
    void UpdateData(const std::array<std::optional<WebService::Surprise::Surprise>, 2>& surpriseGroup);
    Engine::Vector2 GetSize();

    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    Engine::Transform* GetTransform() const override { return BaseView::GetTransform(); }
    void OnDeactive() override;
    void Dispose() override;
    SurpriseScroll::ItemType GetType() const override { return typeid(SurpriseItemGroup); }

private:
    int _index = 0;
};

// The sheet's item list, two items to an entry through the recycling list, and its send buttons.
// An item is listed once however often the category's list arrives.
class PageSurprise : public BaseView, public SurpriseScroll::IEnhancedScrollDelegate {
public:
    using SendHandler = std::function<void(const WebService::Surprise::Surprise& item, bool sendAll)>;

    // Scene data.
    Engine::Ref<SurpriseScroll::EnhancedScroll> Scroll;
    Engine::Prefab BaseSurpriseItem;
    Engine::Gui::SpritePtr SendButtonNormalSprite;
    Engine::Gui::SpritePtr SendButtonNoMoneySprite;
    Engine::Ref<EnhancedButton> SendButton;
    Engine::Ref<EnhancedButton> SendAllButton;  // may be absent

    SendHandler ClickSendSurpriseHandler;

    void UpdateData(const std::vector<WebService::Surprise::Surprise>& surprises);
    void Show();
    void Hide();

    const std::vector<SurpriseGroup>& Groups() const { return _surpriseGroups; }
    const std::optional<WebService::Surprise::Surprise>& Selected() const { return _selectItem; }

    SurpriseScroll::IEnhancedScrollItem* CreateObject(SurpriseScroll::EnhancedScroll& scroll,
                                                      SurpriseScroll::ItemType type) override;
    SurpriseScroll::ItemType GetType(SurpriseScroll::EnhancedScroll& scroll, int indexData) override;
    void SetData(SurpriseScroll::EnhancedScroll& scroll, SurpriseScroll::IEnhancedScrollItem& item,
                 int indexData) override;
    Engine::Vector2 GetSizeItem(SurpriseScroll::EnhancedScroll& scroll, int indexData) override;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    using ClickArgs = EnhancedButton::PointerEventDataEventArgs;
    void OnSelectItem(SurpriseItem* cell);
    void OnClickSend(const void* sender, const ClickArgs& args);
    void OnClickSendAll(const void* sender, const ClickArgs& args);
    void Send(bool sendAll);
    static void SetSendButton(EnhancedButton* button, bool enable, bool canPay, const Engine::Gui::SpritePtr& normal,
                              const Engine::Gui::SpritePtr& noMoney);

    std::vector<SurpriseGroup> _surpriseGroups;
    // The cell shows the selection; the item is kept apart, since the list reuses cells for other
    // items as it scrolls and the send must buy the one the player chose.
    Engine::Ref<SurpriseItem> _selectCell;
    std::optional<WebService::Surprise::Surprise> _selectItem;
    std::optional<Engine::Vector2> _entrySize;
};

// Chips the player holds; 0 without the credit module.
int ChipTotal();

} // namespace Com::Ombrix::View::InGame::Suprise
