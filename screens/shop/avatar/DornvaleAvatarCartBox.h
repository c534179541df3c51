/*
 * Declares the cart box, a view that works on a cart list owned by its caller. UpdateData gives it
 * the list and shows it, Deactive hides it, and the two events hand deletions and purchase answers
 * to the owner. The list pointer, the rows and a hide counter are the state that ties a showing to
 * its hide.
 */
#pragma once

#include "screens/shop/avatar/AvatarCartBox.h"

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "webservice/meta/avatar/AvatarManager.h"

#include <memory>
#include <vector>

namespace Engine::Gui {
class CanvasGroup;
class RichTextLabel;
}

namespace Com::Ombrix::Dornvale::View::Popup::Avatar {

namespace ShopAvatar = ::Com::Ombrix::View::Popup::Avatar;

// The cart overlay of the product's avatar shop: one row per cart entry, built for each showing and
// destroyed when the box has hidden; it deletes from and buys the popup's own cart list.
class DornvaleAvatarCartBox : public ::Com::Ombrix::View::BaseView {
public:
    static constexpr float ShowTime = 0.3f;

    Engine::Color _normalPriceColor = Engine::Color::White();
    Engine::Color _noMoneyPriceColor{0.9f, 0.15f, 0.15f, 1};
    Engine::Ref<::Com::Ombrix::View::EnhancedButton> _closeButton;
    Engine::Ref<::Com::Ombrix::View::EnhancedButton> _buyBtn;
    Engine::Ref<Engine::Gui::CanvasGroup> _overlay;
    // Optional: without it the scale tween runs on the view's own transform and the fade is
    // skipped.
    Engine::Ref<Engine::Gui::CanvasGroup> _box;
    Engine::Ref<Engine::Gui::RichTextLabel> _totalChip;
    Engine::Ref<Engine::Gui::RichTextLabel> _cartChip;
    Engine::Prefab _baseAvatarCartItem;
    // Parent of the rows; when unset they go under the view itself.
    Engine::Ref<Engine::Transform> _container;

    // Has to be heard for deletion to work: with no listener a delete click changes nothing.
    Base::Event<ShopAvatar::CartItemArgs> DeleteItemHandler;
    Base::Event<::Com::Ombrix::WebService::Avatar::BoughtArgs> BuyItemHandler;

    // Shows the box over that very list.
    void UpdateData(ShopAvatar::AvatarCartList& listAvatarItems);
    void Deactive(bool force);
    int GetCartChip() const;
    void UpdateChips();
    bool IsOpen() const;
    const std::vector<Engine::Ref<ShopAvatar::AvatarCartItem>>& Rows() const { return _listUIItem; }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnDestroy() override;

private:
    void CreateAvatarItem();
    void ClearAll();
    void OnClickClose(const void*, const ::Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs&) { Deactive(false); }
    void OnClickBuy(const void* sender, const ::Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs& e);
    void OnAvatarBought(const void* sender, const ::Com::Ombrix::WebService::Avatar::BoughtArgs& e);
    void OnDeleteItemHandler(ShopAvatar::AvatarCartItem& row);

    ShopAvatar::AvatarCartList _emptyList;
    // Never null, since it starts at the empty list, so the total can be read before the first
    // showing. After UpdateData the caller's list must outlive its use here.
    ShopAvatar::AvatarCartList* _listAvatarItems = &_emptyList;
    std::vector<Engine::Ref<ShopAvatar::AvatarCartItem>> _listUIItem;
    std::weak_ptr<::Com::Ombrix::WebService::Avatar::AvatarManager> _subscribed;
    bool _init = false;
    // Raised by a new showing and by an animated hide; a hide completes only if the count is still
    // the one it took.
    int _hideSerial = 0;
};

} // namespace Com::Ombrix::Dornvale::View::Popup::Avatar
