/*
 * Shows the shop's cart over a list borrowed from the caller, with one instantiated row per usable
 * entry, and animates the box in and out. UpdateData stores the list, rebuilds the rows and starts
 * the tweens; Deactive hides the box and drops the rows once it is hidden. A deletion goes out
 * through DeleteItemHandler, and the totals are then read again from the same list, so the
 * listener has to take the entry out of it. A purchase goes to the avatar manager, whose answer
 * closes the box.
 */
#include "screens/shop/avatar/DornvaleAvatarCartBox.h"

#include "screens/shop/avatar/AvatarModules.h"

#include "ui/core/TweenView.h"
#include "ui/popup/PopupManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/text/RichTextLabel.h"
#include "webservice/credit/CreditManager.h"

#include <algorithm>

namespace Com::Ombrix::Dornvale::View::Popup::Avatar {

namespace {

namespace WS = ::Com::Ombrix::WebService;
namespace UiView = ::Com::Ombrix::View;
using ShopAvatar::AvatarCartItem;
using ShopAvatar::Avatars;
using UiView::TweenItem;
using UiView::TweenView;

} // namespace

void DornvaleAvatarCartBox::OnInit() { AddEvent(); }

void DornvaleAvatarCartBox::OnAddEvent() {
    if (_closeButton) _closeButton->ClickHandler.Add(this, &DornvaleAvatarCartBox::OnClickClose);
    if (_buyBtn) _buyBtn->ClickHandler.Add(this, &DornvaleAvatarCartBox::OnClickBuy);
    // The manager is remembered weakly, so the box does not keep it alive and can later
    // unsubscribe from this same object. With no manager the box still works, but Buy stays out of
    // reach.
    if (const auto avatars = Avatars()) {
        avatars->AvatarBoughtHandler.Add(this, &DornvaleAvatarCartBox::OnAvatarBought);
        _subscribed = avatars;
    }
}

void DornvaleAvatarCartBox::OnRemoveEvent() {
    if (_closeButton) _closeButton->ClickHandler.Remove(this, &DornvaleAvatarCartBox::OnClickClose);
    if (_buyBtn) _buyBtn->ClickHandler.Remove(this, &DornvaleAvatarCartBox::OnClickBuy);
    // Unsubscribes from the remembered manager rather than from what Avatars() returns by now. If
    // it has gone, the lock is null and there is nothing left to remove.
    if (const auto avatars = _subscribed.lock())
        avatars->AvatarBoughtHandler.Remove(this, &DornvaleAvatarCartBox::OnAvatarBought);
    _subscribed.reset();
}

void DornvaleAvatarCartBox::OnDestroy() {
    RemoveEvent();
    BaseView::OnDestroy();
}

bool DornvaleAvatarCartBox::IsOpen() const { return GetGameObject()->ActiveSelf(); }

void DornvaleAvatarCartBox::UpdateData(ShopAvatar::AvatarCartList& listAvatarItems) {
    if (!_init) {
        _init = true;
        Init();
    }
    _listAvatarItems = &listAvatarItems;
    // Makes a hide still under way stale. If its completion holds serial 3 and this raises the
    // count to 4, it returns without hiding the new showing or clearing its rows.
    ++_hideSerial;
    // Rows of a showing whose hide never ended are not shown twice.
    ClearAll();
    CreateAvatarItem();
    UpdateChips();
    GetGameObject()->SetActive(true);
    Engine::Transform* box = _box ? _box->GetTransform() : GetTransform();
    // A hide may still be shrinking the box, so its tweens end before the scale is set to zero and
    // grown to 1; otherwise two tweens would pull on one transform.
    TweenView::KillAllTweens(box);
    box->SetLocalScale({0, 0, 1});
    TweenView::ScaleTo(box, 1, ShowTime)->SetEaseType(Engine::Tween::Ease::OutBack).Start();
    if (_box) {
        TweenView::KillAllTweens(_box.Get());
        _box->SetAlpha(0);
        TweenView::FadeIn(_box.Get(), ShowTime)->Start();
    }
    if (_overlay) {
        _overlay->GetGameObject()->SetActive(true);
        TweenView::KillAllTweens(_overlay.Get());
        _overlay->SetAlpha(0);
        // The overlay starts 0.2 s late and fades for 0.3 s, so it is fully in at 0.5 s, after the
        // box itself.
        TweenView::FadeIn(_overlay.Get(), ShowTime)->SetDelay(0.2f).Start();
    }
}

void DornvaleAvatarCartBox::CreateAvatarItem() {
    Engine::Transform* parent = _container ? _container.Get() : GetTransform();
    Engine::Ref<DornvaleAvatarCartBox> self(this);
    for (const auto& entry : *_listAvatarItems) {
        Engine::GameObject* object = Engine::Object::Instantiate(_baseAvatarCartItem, parent);
        auto* row = object ? object->GetComponent<AvatarCartItem>() : nullptr;
        // An entry whose prefab gives no row is left out of the display but stays in the list, so
        // its price still counts in GetCartChip.
        if (!row) continue;
        object->SetActive(true);
        object->GetTransform()->SetLocalScale({1, 1, 1});
        row->UpdateData(entry, [self](AvatarCartItem& deleted) {
            if (self) self->OnDeleteItemHandler(deleted);
        });
        _listUIItem.emplace_back(row);
    }
}

// Hides the box at once when forced or already inactive, otherwise with a shrink and fade of
// ShowTime. The overlay disappears immediately on both paths. The rows outlive an animated hide
// until its scale tween completes.
void DornvaleAvatarCartBox::Deactive(bool force) {
    if (_overlay) {
        TweenView::KillAllTweens(_overlay.Get());
        _overlay->SetAlpha(0);
        _overlay->GetGameObject()->SetActive(false);
    }
    Engine::Transform* box = _box ? _box->GetTransform() : GetTransform();
    TweenView::KillAllTweens(box);
    // The scale tween runs on the transform and the fade on the canvas group, so killing one
    // target's tweens leaves the other's running.
    if (_box) TweenView::KillAllTweens(_box.Get());
    if (force || !GetGameObject()->ActiveSelf()) {
        box->SetLocalScale({0, 0, 1});
        if (_box) _box->SetAlpha(0);
        GetGameObject()->SetActive(false);
        ClearAll();
        return;
    }
    if (_box) TweenView::FadeOut(_box.Get(), ShowTime)->Start();
    // A showing that comes before the scale tween ends keeps its rows.
    const int serial = ++_hideSerial;
    Engine::Ref<DornvaleAvatarCartBox> self(this);
    TweenView::ScaleTo(box, 0, ShowTime)
        ->SetOnComplete([self, serial](TweenItem&) {
            if (!self || self->_hideSerial != serial) return;
            self->GetGameObject()->SetActive(false);
            self->ClearAll();
        })
        .Start();
}

void DornvaleAvatarCartBox::ClearAll() {
    for (const auto& row : _listUIItem)
        if (row) row->Dispose();
    _listUIItem.clear();
}

// Sums the prices straight from the borrowed list, so it follows changes made by the owner. Null
// entries count as nothing and an empty list gives 0.
int DornvaleAvatarCartBox::GetCartChip() const {
    int total = 0;
    for (const auto& item : *_listAvatarItems)
        if (item) total += item->Price;
    return total;
}

void DornvaleAvatarCartBox::UpdateChips() {
    const auto credit = ShopAvatar::AvatarShopModule<WS::Credit::CreditManager>();
    const int chip = credit ? credit->Chip() : 0;
    if (_totalChip) _totalChip->SetText(std::to_string(chip));
    const int total = GetCartChip();
    if (!_cartChip) return;
    // The comparison is strict: with 500 chips a cart of 500 keeps the normal colour, while a cart
    // of 700 gets the no-money colour and reads "- 700".
    _cartChip->SetColor(chip < total ? _noMoneyPriceColor : _normalPriceColor);
    _cartChip->SetText(total <= 0 ? std::string("0") : "- " + std::to_string(total));
}

void DornvaleAvatarCartBox::OnDeleteItemHandler(AvatarCartItem& row) {
    if (DeleteItemHandler.Empty()) return;
    // The item and a reference to the row are taken before the event, because listeners may change
    // the cart while it is raised. Without a listener nothing would leave the list, so the row
    // stays too.
    const auto item = row.AvatarItemData;
    const Engine::Ref<AvatarCartItem> deleted(&row);
    DeleteItemHandler.Raise(this, ShopAvatar::CartItemArgs(item));
    const auto listed = std::find_if(_listUIItem.begin(), _listUIItem.end(),
                                     [&deleted](const auto& each) { return each.Get() == deleted.Get(); });
    if (listed != _listUIItem.end()) {
        if (*listed) (*listed)->Dispose();
        _listUIItem.erase(listed);
    }
    // Comes after the event so that the total is summed without the deleted entry. When that was
    // the last one, the box closes with its animation.
    UpdateChips();
    if (_listAvatarItems->empty()) Deactive(false);
}

void DornvaleAvatarCartBox::OnClickBuy(const void*, const UiView::EnhancedButton::PointerEventDataEventArgs&) {
    if (_listAvatarItems->empty()) return;
    const int total = GetCartChip();
    ::Com::Ombrix::Helper::AnalyticsHelper::Instance().TrackAvatarPayment(total);
    const auto credit = ShopAvatar::AvatarShopModule<WS::Credit::CreditManager>();
    auto* popups = UiView::PopupManager::Instance();
    // The payment is tracked before this check, so attempts without enough chips are tracked too.
    // A missing credit manager is handled like too small a balance.
    if (!credit || credit->Chip() < total) {
        if (popups) popups->ShowPopup(UiView::PopupName::NoMoney);
        return;
    }
    const auto avatars = Avatars();
    if (!avatars) return;
    // The loading view goes up before the request, and OnAvatarBought takes it down under the same
    // popup name.
    if (popups) popups->ShowLoading(UiView::PopupName::AvatarShop);
    avatars->Buy(*_listAvatarItems);
}

void DornvaleAvatarCartBox::OnAvatarBought(const void*, const WS::Avatar::BoughtArgs& e) {
    // Listeners handle the purchase before the box starts to close. They may empty the borrowed
    // list here, since the rows are held separately.
    BuyItemHandler.Raise(this, e);
    Deactive(false);
    if (auto* popups = UiView::PopupManager::Instance()) popups->HideLoading(UiView::PopupName::AvatarShop);
}

} // namespace Com::Ombrix::Dornvale::View::Popup::Avatar
