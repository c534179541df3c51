/*
 * Declares the views of the ruby shop and the links between them. ShopTab forwards Show and Hide
 * to a ShopList, which acts as the scroll's delegate and supplies ShopItem cards by index, while
 * two small views follow the ruby balance and the sale time. The public fields are filled in by
 * whoever builds the objects, and the code tests most of them before use. Event subscriptions
 * follow the enabled state, except in ShopList, which listens from OnInit until OnDestroy.
 */
#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/scroll/EnhancedScroll.h"
#include "ui/widgets/TabGroup.h"

#include "webservice/league/item/ItemRecords.h"

#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Gui {
class CanvasGroup;
class RectTransform;
class RichTextLabel;
}
namespace Com::Ombrix::View::Component::Control {
class DownloadableImage;
}
namespace Com::Ombrix::View::Component {
class AnimatedLabel;
}
namespace Com::Ombrix::WebService::Item {
class ItemManager;
}
namespace Com::Ombrix::WebService::Credit {
class CreditManager;
struct UpdateRubyArgs;
}

namespace Com::Ombrix::View::Popup::League {

namespace Scroll = View::Component::Control::Scroll;

// A league item for rubies: bought once, with a confirmation first.
class ShopItem : public BaseView, public Scroll::IEnhancedScrollItem {
public:
    // Binds the card to an item and may be called again with another one, replacing id, price,
    // picture and owned state.
    void UpdateData(int itemId, int price, const std::string& name, const std::string& image, bool hasBought);
    // Needs _parentTransform; without it the size stays zero. It also writes the result into the
    // card's layout element, so it is more than a getter.
    Engine::Vector2 GetSize();
    bool HasBought() const { return _hasBought; }

    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    // Both bases deal in transforms, so this names the view's own as the one the scroll receives.
    Engine::Transform* GetTransform() const override { return BaseView::GetTransform(); }
    // Drops the subscriptions when the scroll puts the card aside, so an idle card does not react
    // to purchases or balance changes.
    void OnDeactive() override { RemoveEvent(); }
    void Dispose() override;
    Scroll::ItemType GetType() const override { return typeid(ShopItem); }

    // The area whose height sets the card's size, not the card's actual parent in the hierarchy.
    Engine::Ref<Engine::Gui::RectTransform> _parentTransform;
    Engine::Ref<Engine::Gui::RichTextLabel> _price;
    Engine::Ref<Engine::Gui::RichTextLabel> _name;
    Engine::Ref<View::Component::Control::DownloadableImage> _thumbnail;
    Engine::Ref<EnhancedButton> _buyButton;
    Engine::Ref<Engine::GameObject> _rubyIcon;
    // Shown in place of the buy button when the item is owned or too expensive.
    Engine::Ref<Engine::GameObject> _panel;
    Engine::Color _enableColor = Engine::Color::White();
    Engine::Color _disableColor = Engine::Color::White();

protected:
    void OnInit() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void SetPurchasable(int ruby);
    void MarkBought();
    void OnClickBuy(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnConfirmBuy();
    void OnCancelBuy();
    void OnBuyItem(const void* sender, const WebService::Item::BuyItemArgs& args);
    void OnUpdateRuby(const void* sender, const WebService::Credit::UpdateRubyArgs& args);

    int _index = 0;
    // Zero in both directions means not measured yet.
    Engine::Vector2 _itemSize;
    int _itemId = 0;
    std::string _image;
    int _itemPrice = 0;
    // Set on confirmation as well as on the purchase event, so it can be true while a request is
    // still under way.
    bool _hasBought = false;
    std::function<void()> _confirmHandler;
    std::function<void()> _cancelHandler;
    std::weak_ptr<WebService::Item::ItemManager> _items;
    std::weak_ptr<WebService::Credit::CreditManager> _credit;
};

// Holds the shop's items and turns an index from the scroll into a card, its size and its data.
class ShopList : public BaseView, public Scroll::IEnhancedScrollDelegate {
public:
    void Show();
    void Hide();

    Scroll::IEnhancedScrollItem* CreateObject(Scroll::EnhancedScroll& scroll, Scroll::ItemType type) override;
    Scroll::ItemType GetType(Scroll::EnhancedScroll& scroll, int indexData) override;
    void SetData(Scroll::EnhancedScroll& scroll, Scroll::IEnhancedScrollItem& item, int indexData) override;
    Engine::Vector2 GetSizeItem(Scroll::EnhancedScroll& scroll, int indexData) override;

    Engine::Prefab _baseShopItem;
    Engine::Ref<Scroll::EnhancedScroll> _scrollView;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    // Rebuilds the cards whenever the manager reports freshly loaded items.
    void OnLoadItems(const void* sender, const Base::EventArgs& args);
    void ReadItems();
    Engine::Vector2 TemplateSize();

    // Empty means nothing has been read or no items were available, which differs from a loaded
    // list of length zero.
    std::optional<std::vector<WebService::Item::Item>> _shopItems;
    // Empty until the first measurement; after that the same size serves every valid index.
    std::optional<Engine::Vector2> _templateSize;
    std::weak_ptr<WebService::Item::ItemManager> _items;
};

// Shows the ruby balance: Show sets the starting value and the event keeps it up to date while
// enabled.
class ShopRubyComponent : public BaseView {
public:
    void Show();

    Engine::Ref<View::Component::AnimatedLabel> _rubyLabel;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateRuby(const void* sender, const WebService::Credit::UpdateRubyArgs& args);
    std::weak_ptr<WebService::Credit::CreditManager> _credit;
};

// The time left in the shop's sale window; invisible while there is none.
class ShopCountDown : public BaseView {
public:
    void Show() { CheckShowRemainTime(); }
    // Looks at the manager's remaining time and sets the opacity to 1 above zero and to 0
    // otherwise, also when there is no manager.
    void CheckShowRemainTime();

    Engine::Ref<Engine::Gui::RichTextLabel> _countdownLabel;
    Engine::Ref<Engine::Gui::CanvasGroup> _canvasGroup;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateRemainTime(const void* sender, const WebService::Item::RemainTimeUpdatedArgs& args);
    std::weak_ptr<WebService::Item::ItemManager> _items;
};

// Initialises its list in OnInit, before the first Show. Hide clears the list but leaves the
// balance view alone, since that holds no cards.
class ShopTab : public View::Component::Tab::TabContent {
public:
    void Show() override;
    void Hide() override;

    Engine::Ref<ShopList> _shopList;
    Engine::Ref<ShopRubyComponent> _rubyComponent;

protected:
    void OnInit() override;
};

} // namespace Com::Ombrix::View::Popup::League
