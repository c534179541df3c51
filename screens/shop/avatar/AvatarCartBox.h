/*
 * Declares the cart overlay and the rows it scrolls through. AvatarCartBox is the delegate of an
 * EnhancedScroll and answers by index with a row's type, object, size and data, while
 * AvatarCartItem is the scroll item that shows one record. A row receives its record together with
 * a delete callback, and the callback passes the row itself back, so the box can tell which record
 * is meant. The box reaches the cart through a pointer and the list stays the caller's, so the
 * list has to outlive the box's use of it.
 */
#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/scroll/EnhancedScroll.h"

#include "platform/base/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "webservice/meta/avatar/AvatarManager.h"
#include "webservice/meta/avatar/AvatarRecords.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Gui {
class CanvasGroup;
class LayoutElement;
class RawImage;
class RichTextLabel;
}
namespace Com::Ombrix::WebService::Image {
class TextureRef;
struct DownloadedImageArgs;
}

namespace Com::Ombrix::View::Popup::Avatar {

namespace Scroll = ::Com::Ombrix::View::Component::Control::Scroll;

using AvatarCartList = std::vector<std::shared_ptr<WebService::Avatar::AvatarItem>>;

// The item a cart row deletes.
struct CartItemArgs : Base::EventArgs {
    explicit CartItemArgs(std::shared_ptr<WebService::Avatar::AvatarItem> item) : Item(std::move(item)) {}
    // Shared ownership keeps the record valid for listeners even after it has been taken out of
    // the cart list.
    std::shared_ptr<WebService::Avatar::AvatarItem> Item;
};

// One row of the cart: the avatar wearing the item, its price and a delete button.
class AvatarCartItem : public BaseView, public Scroll::IEnhancedScrollItem {
public:
    using DeleteHandler = std::function<void(AvatarCartItem&)>;

    // Both arguments come by value, so the caller can move them in. The handler gets the row as
    // its argument, which lets one function serve rows that show different records.
    void UpdateData(std::shared_ptr<WebService::Avatar::AvatarItem> avatarItem, DeleteHandler deleteItemHandler);
    Engine::Vector2 GetSize() const;
    static int GetHeightByWidth(int width);

    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    // The BaseView qualifier matters: an unqualified call here would resolve to this same override
    // and recurse without end.
    Engine::Transform* GetTransform() const override { return BaseView::GetTransform(); }
    // A row that leaves the view forgets its callback, so it cannot report a delete for a record
    // it no longer shows. UpdateData has to hand the callback over again when the row is reused.
    void OnDeactive() override { _deleteItemHandler = nullptr; }
    void Dispose() override;
    Scroll::ItemType GetType() const override { return typeid(AvatarCartItem); }

    Engine::Ref<EnhancedButton> DeleteButton;
    Engine::Ref<Engine::Gui::RawImage> AvatarImage;
    Engine::Ref<Engine::Gui::RichTextLabel> Price;
    Engine::Ref<Engine::Gui::LayoutElement> _layoutElement;
    // Public, so that code given only the row, such as a DeleteHandler, can read the record behind
    // it.
    std::shared_ptr<WebService::Avatar::AvatarItem> AvatarItemData;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClickRemove(const void* sender, const EnhancedButton::PointerEventDataEventArgs& e);
    void OnDownloadImage(const void* sender, const WebService::Image::DownloadedImageArgs& e);
    void ReleaseTexture();

    DeleteHandler _deleteItemHandler;
    std::shared_ptr<WebService::Image::TextureRef> _textureRef;
    // Starts at -1, before a download has been tied to the row.
    int _token = -1;
    int _index = 0;
    bool _subscribed = false;
};

// The cart overlay: the tried-on items the player does not own, the chips and the cart's total; it
// deletes from and buys the popup's own cart list, the whole cart in one request.
class AvatarCartBox : public BaseView, public Scroll::IEnhancedScrollDelegate {
public:
    static constexpr float ShowTime = 0.3f;

    Base::Event<CartItemArgs> DeleteItemHandler;
    Base::Event<WebService::Avatar::BoughtArgs> BuyItemHandler;

    // Shows the box over that very list.
    void UpdateData(AvatarCartList& listAvatarItems);
    void Deactive(bool force);
    int GetCartChip() const;
    void UpdateChips();
    bool IsOpen() const;

    // The scroll deals in interfaces only: this returns a row as IEnhancedScrollItem, and SetData
    // gets it back as that type, so it must be cast to AvatarCartItem before its own members can
    // be used.
    Scroll::IEnhancedScrollItem* CreateObject(Scroll::EnhancedScroll& scroll, Scroll::ItemType type) override;
    Scroll::ItemType GetType(Scroll::EnhancedScroll& scroll, int indexData) override;
    void SetData(Scroll::EnhancedScroll& scroll, Scroll::IEnhancedScrollItem& item, int indexData) override;
    Engine::Vector2 GetSizeItem(Scroll::EnhancedScroll& scroll, int indexData) override;

    Engine::Ref<Engine::Gui::RichTextLabel> _title;
    Engine::Ref<EnhancedButton> CloseButton;
    Engine::Ref<Engine::Gui::CanvasGroup> Overlay;
    Engine::Ref<Engine::Gui::CanvasGroup> Box;
    Engine::Ref<EnhancedButton> BuyButton;
    Engine::Prefab BaseAvatarCartItem;
    Engine::Vector2 CartItemSize{120, 200};
    Engine::Ref<Scroll::EnhancedScroll> ScrollRect;
    Engine::Ref<Engine::Transform> Container;
    Engine::Ref<Engine::Gui::RichTextLabel> TotalChip;
    Engine::Ref<Engine::Gui::RichTextLabel> CartChip;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override;
    void OnDestroy() override;

private:
    void Initialize();
    // The close button always takes the unforced path.
    void OnClickClose(const void* sender, const EnhancedButton::PointerEventDataEventArgs& e) { Deactive(false); }
    void OnClickBuy(const void* sender, const EnhancedButton::PointerEventDataEventArgs& e);
    void OnAvatarBought(const void* sender, const WebService::Avatar::BoughtArgs& e);
    void OnDeleteItemHandler(AvatarCartItem& row);
    void Hidden();

    // Gives the list pointer something to aim at before the first UpdateData, so reading the cart
    // then finds zero items instead of a null pointer.
    AvatarCartList _emptyList;
    // Not owned. Edits made through it change the caller's cart directly.
    AvatarCartList* _listAvatarItems = &_emptyList;
    // Weak, so the box does not keep a manager alive; once that manager is gone, lock() gives null
    // and there is nothing left to unsubscribe from.
    std::weak_ptr<WebService::Avatar::AvatarManager> _subscribed;
    bool _init = false;
    int _hideSerial = 0;
};

} // namespace Com::Ombrix::View::Popup::Avatar
