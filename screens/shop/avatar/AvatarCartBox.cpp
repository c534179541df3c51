/*
 * Shows the avatar cart as a scroll list with the chip balance and the total, and starts the
 * purchase. The box keeps a pointer to the caller's list instead of a copy, so the list must stay
 * alive while the box uses it. The scroll calls back for rows and their data, and a row's delete
 * button leads through the box to its DeleteItemHandler subscribers. Thumbnails and purchase
 * results arrive later as events from shared managers.
 */
#include "screens/shop/avatar/AvatarCartBox.h"

#include "screens/shop/avatar/AvatarModules.h"
#include "screens/shop/avatar/AvatarShopItem.h"

#include "ui/core/TweenView.h"
#include "ui/picture/LoadingIcon.h"
#include "ui/picture/PictureSize.h"
#include "ui/popup/PopupManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/language/LanguageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/image/LoadImageHelper.h"

namespace Com::Ombrix::View::Popup::Avatar {

namespace WS = ::Com::Ombrix::WebService;
using ::Com::Ombrix::View::Component::LoadingIconManager;

namespace {

constexpr float LoadingIconDelay = 0.5f;
// Colour of the cart total while the balance is below it.
constexpr Engine::Color ShortColor{0.9f, 0.15f, 0.15f, 1};

} // namespace

// ---- AvatarCartItem

void AvatarCartItem::Awake() {
    BaseView::Awake();
    if (DeleteButton) DeleteButton->ClickHandler.Add(this, &AvatarCartItem::OnClickRemove);
    if (auto* images = WS::Image::LoadImageHelper::Instance()) {
        images->DownloadImageHandler.Add(this, &AvatarCartItem::OnDownloadImage);
        // Remembered so that OnDestroy removes the handler only if it was added here.
        _subscribed = true;
    }
}

void AvatarCartItem::OnDestroy() {
    if (DeleteButton) DeleteButton->ClickHandler.Remove(this, &AvatarCartItem::OnClickRemove);
    if (auto* images = WS::Image::LoadImageHelper::Instance(); images && _subscribed)
        images->DownloadImageHandler.Remove(this, &AvatarCartItem::OnDownloadImage);
    _subscribed = false;
    ReleaseTexture();
    BaseView::OnDestroy();
}

// Fills the row and can be called again for another item. The picture is hidden first, so the
// previous item's image is not seen beside the new data while its own is loading.
void AvatarCartItem::UpdateData(std::shared_ptr<WS::Avatar::AvatarItem> avatarItem, DeleteHandler deleteItemHandler) {
    _deleteItemHandler = std::move(deleteItemHandler);
    AvatarItemData = std::move(avatarItem);
    if (AvatarImage) AvatarImage->GetGameObject()->SetActive(false);
    if (!AvatarItemData) return;
    const auto avatars = Avatars();
    if (!AvatarItemData->GetImages().empty() && avatars) {
        const auto* rect = dynamic_cast<Engine::Gui::RectTransform*>(GetTransform());
        const auto size = rect ? rect->GetRect() : Engine::Gui::Rect{};
        const std::string url = avatars->GetThumbAvatarItemUrl(*AvatarItemData, static_cast<int>(size.width),
                                                               static_cast<int>(size.height));
        // The reference to the old texture is given back before the next one is requested, as the
        // row holds one at a time.
        ReleaseTexture();
        LoadingIconManager::Create(GetTransform(), LoadingIconDelay);
        // The object's id marks the request as this row's; OnDownloadImage compares it with the
        // token that comes back.
        _token = GetGameObject()->InstanceId();
        const auto pixels = ::Com::Ombrix::View::Component::PictureSize::Of(rect);
        WS::Image::LoadImageHelper::Load(url, _token, false, pixels.width, pixels.height);
    }
    if (Price)
        Price->SetText(AvatarItemData->OutOfStock ? Language::Translate("AVATAR_SHOP_OUT_OF_STOCK")
                                                  : std::to_string(AvatarItemData->Price));
}

// The download event is shared by all subscribed rows, so each must pick out its own result. The
// pointer form of any_cast gives null for a token that is not an int, where the value form would
// throw. A _token of -1 accepts no download.
void AvatarCartItem::OnDownloadImage(const void*, const WS::Image::DownloadedImageArgs& e) {
    const int* token = std::any_cast<int>(&e.Token);
    if (!token || _token == -1 || *token != _token) return;
    LoadingIconManager::Dispose(GetTransform());
    ReleaseTexture();
    // From here the row holds this reference until ReleaseTexture gives it back.
    _textureRef = e.TextureRef;
    if (!AvatarImage) return;
    AvatarImage->SetTexture(_textureRef ? _textureRef->GetTexture() : nullptr);
    AvatarImage->GetGameObject()->SetActive(true);
    const auto avatars = Avatars();
    PlaceAvatarPicture(*AvatarImage, avatars && AvatarItemData ? avatars->GetCategory(AvatarItemData->CategoryId) : nullptr);
}

void AvatarCartItem::OnClickRemove(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (_deleteItemHandler) _deleteItemHandler(*this);
}

Engine::Vector2 AvatarCartItem::GetSize() const {
    if (!_layoutElement) return {};
    return {_layoutElement->PreferredWidth(), _layoutElement->PreferredHeight()};
}

int AvatarCartItem::GetHeightByWidth(int width) { return WS::Avatar::AvatarManager::GetHeightByWidth(width); }

// Drops the delete handler as well as the texture, so the row can no longer call into the box once
// it is being destroyed.
void AvatarCartItem::Dispose() {
    ReleaseTexture();
    _deleteItemHandler = nullptr;
    Engine::Object::Destroy(GetGameObject());
}

// The member is emptied before Release runs, so a repeated call finds nothing and the reference is
// released once. Dispose and OnDestroy can therefore both call this.
void AvatarCartItem::ReleaseTexture() {
    if (!_textureRef) return;
    auto held = std::move(_textureRef);
    _textureRef.reset();
    held->Release();
}

// ---- AvatarCartBox

void AvatarCartBox::Initialize() {
    // UpdateData calls this at every opening, but only the first call does the work; a second pass
    // would register the handlers again.
    if (_init) return;
    _init = true;
    if (ScrollRect) ScrollRect->Init(this);
    Init();
}

void AvatarCartBox::OnInit() { AddEvent(); }

void AvatarCartBox::OnAddEvent() {
    if (CloseButton) CloseButton->ClickHandler.Add(this, &AvatarCartBox::OnClickClose);
    if (BuyButton) BuyButton->ClickHandler.Add(this, &AvatarCartBox::OnClickBuy);
    if (const auto avatars = Avatars()) {
        avatars->AvatarBoughtHandler.Add(this, &AvatarCartBox::OnAvatarBought);
        // Keeps the very manager that was subscribed to, so OnRemoveEvent unsubscribes from that
        // one and does not have to look it up again.
        _subscribed = avatars;
    }
}

void AvatarCartBox::OnRemoveEvent() {
    if (CloseButton) CloseButton->ClickHandler.Remove(this, &AvatarCartBox::OnClickClose);
    if (BuyButton) BuyButton->ClickHandler.Remove(this, &AvatarCartBox::OnClickBuy);
    if (const auto avatars = _subscribed.lock()) avatars->AvatarBoughtHandler.Remove(this, &AvatarCartBox::OnAvatarBought);
    _subscribed.reset();
}

void AvatarCartBox::OnDestroy() {
    RemoveEvent();
    BaseView::OnDestroy();
}

void AvatarCartBox::OnChangeLanguage() {
    if (_title) _title->SetText(Language::Translate("AVATAR_CART_SHOP_TITLE"));
}

bool AvatarCartBox::IsOpen() const { return GetGameObject()->ActiveSelf(); }

// Opens the box on the given list, or refreshes it if already open. The scroll is initialised
// before it gets the item count, because it needs the box as its data source.
void AvatarCartBox::UpdateData(AvatarCartList& listAvatarItems) {
    _listAvatarItems = &listAvatarItems;
    // Makes a running hide out of date: if Deactive took serial 4, this moves it to 5 and the old
    // callback no longer calls Hidden.
    ++_hideSerial;
    GetGameObject()->SetActive(true);
    Initialize();
    if (ScrollRect) ScrollRect->SetSizeData(static_cast<int>(_listAvatarItems->size()));
    UpdateChips();
    Engine::Transform* box = Box ? Box->GetTransform() : GetTransform();
    // Old tweens are stopped before the starting scale is set, otherwise they could go on writing
    // over it. The alpha fades below follow the same order.
    TweenView::KillAllTweens(box);
    box->SetLocalScale({0, 0, 1});
    // OutBack grows slightly past full size before settling at 1.
    TweenView::ScaleTo(box, 1, ShowTime)->SetEaseType(Engine::Tween::Ease::OutBack).Start();
    if (Box) {
        TweenView::KillAllTweens(Box.Get());
        Box->SetAlpha(0);
        TweenView::FadeIn(Box.Get(), ShowTime)->Start();
    }
    if (Overlay) {
        TweenView::KillAllTweens(Overlay.Get());
        Overlay->SetAlpha(0);
        TweenView::FadeIn(Overlay.Get(), ShowTime)->SetDelay(0.2f).Start();
    }
}

// Closes the box, at once when forced and otherwise with a tween. A forced call on an inactive box
// still runs Hidden, so the scroll rows are cleared.
void AvatarCartBox::Deactive(bool force) {
    if (!GetGameObject()->ActiveSelf()) {
        if (force) Hidden();
        return;
    }
    if (Overlay) {
        TweenView::KillAllTweens(Overlay.Get());
        Overlay->SetAlpha(0);
    }
    Engine::Transform* box = Box ? Box->GetTransform() : GetTransform();
    TweenView::KillAllTweens(box);
    if (Box) TweenView::KillAllTweens(Box.Get());
    if (force) {
        // Sets directly the end values that the closing tweens would have reached.
        box->SetLocalScale({0, 0, 1});
        if (Box) Box->SetAlpha(0);
        Hidden();
        return;
    }
    if (Box) TweenView::FadeOut(Box.Get(), ShowTime)->Start();
    // A show that comes before the scale tween ends keeps the box.
    const int serial = ++_hideSerial;
    // The callback tests this reference before touching the box, which may be gone when the tween
    // ends.
    Engine::Ref<AvatarCartBox> self(this);
    TweenView::ScaleTo(box, 0, ShowTime)
        ->SetOnComplete([self, serial](TweenItem&) {
            if (self && self->_hideSerial == serial) self->Hidden();
        })
        .Start();
}

void AvatarCartBox::Hidden() {
    GetGameObject()->SetActive(false);
    // Before Initialize the scroll has not been given its data source, so there is nothing to
    // clear.
    if (ScrollRect && _init) ScrollRect->ClearAll();
}

// Adds up the prices and skips null entries: 300, null and 200 give 500.
int AvatarCartBox::GetCartChip() const {
    int total = 0;
    for (const auto& item : *_listAvatarItems)
        if (item) total += item->Price;
    return total;
}

// TotalChip shows the player's balance and CartChip the cost of the cart. With 400 chips and a
// total of 500 the cost reads "- 500" in ShortColor; an equal balance stays white, and an empty
// cart reads "0". A missing credit manager counts as a balance of 0.
void AvatarCartBox::UpdateChips() {
    const auto credit = AvatarShopModule<WS::Credit::CreditManager>();
    const int chip = credit ? credit->Chip() : 0;
    if (TotalChip) TotalChip->SetText(std::to_string(chip));
    const int total = GetCartChip();
    if (!CartChip) return;
    CartChip->SetColor(chip < total ? ShortColor : Engine::Color::White());
    CartChip->SetText(total <= 0 ? std::string("0") : "- " + std::to_string(total));
}

void AvatarCartBox::OnDeleteItemHandler(AvatarCartItem& row) {
    // The box does not take the item off the list itself, so without a subscriber a delete does
    // nothing.
    if (DeleteItemHandler.Empty()) return;
    // The row may be refilled while the popup takes the item off.
    const auto item = row.AvatarItemData;
    DeleteItemHandler.Raise(this, CartItemArgs(item));
    // The count is read after the subscribers have run, so it reflects their change to the list.
    // If that was the last item, the box closes below.
    if (ScrollRect) ScrollRect->SetSizeData(static_cast<int>(_listAvatarItems->size()));
    UpdateChips();
    if (_listAvatarItems->empty()) Deactive(false);
}

void AvatarCartBox::OnClickBuy(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (_listAvatarItems->empty()) return;
    const int total = GetCartChip();
    // Tracked before the balance check, so attempts that end in the NoMoney popup are counted too.
    Helper::AnalyticsHelper::Instance().TrackAvatarPayment(total);
    const auto credit = AvatarShopModule<WS::Credit::CreditManager>();
    auto* popups = PopupManager::Instance();
    // A balance equal to the total is enough. A missing credit manager is treated like too few
    // chips.
    if (!credit || credit->Chip() < total) {
        if (popups) popups->ShowPopup(PopupName::NoMoney);
        return;
    }
    const auto avatars = Avatars();
    if (!avatars) return;
    // Shown only once the manager is known to exist, since it is OnAvatarBought that takes this
    // loading view down, under the same popup name.
    if (popups) popups->ShowLoading(PopupName::AvatarShop);
    avatars->Buy(*_listAvatarItems);
}

void AvatarCartBox::OnAvatarBought(const void*, const WS::Avatar::BoughtArgs& e) {
    // Subscribers get the result before the box starts to close.
    BuyItemHandler.Raise(this, e);
    Deactive(false);
    if (auto* popups = PopupManager::Instance()) popups->HideLoading(PopupName::AvatarShop);
}

// Makes one row for the scroll, under Container or, without one, under the box itself. It is
// activated and set to scale 1 whatever state the prefab was in.
Scroll::IEnhancedScrollItem* AvatarCartBox::CreateObject(Scroll::EnhancedScroll&, Scroll::ItemType) {
    Engine::GameObject* object = Engine::Object::Instantiate(BaseAvatarCartItem, Container ? Container.Get() : GetTransform());
    if (!object) return nullptr;
    object->SetActive(true);
    object->GetTransform()->SetLocalScale({1, 1, 1});
    return object->GetComponent<AvatarCartItem>();
}

Scroll::ItemType AvatarCartBox::GetType(Scroll::EnhancedScroll&, int) { return typeid(AvatarCartItem); }

Engine::Vector2 AvatarCartBox::GetSizeItem(Scroll::EnhancedScroll&, int indexData) {
    // With 3 items, indexes 0 to 2 get CartItemSize and others a zero size. The negative test
    // comes before the cast to an unsigned type.
    if (indexData < 0 || static_cast<std::size_t>(indexData) >= _listAvatarItems->size()) return {};
    return CartItemSize;
}

void AvatarCartBox::SetData(Scroll::EnhancedScroll&, Scroll::IEnhancedScrollItem& item, int indexData) {
    auto* row = dynamic_cast<AvatarCartItem*>(&item);
    if (!row || indexData < 0 || static_cast<std::size_t>(indexData) >= _listAvatarItems->size()) return;
    // The handler receives the row and not its index, because indexes shift once an item is taken
    // off. It captures the box, so it must not be called after the box is gone.
    row->UpdateData((*_listAvatarItems)[static_cast<std::size_t>(indexData)],
                    [this](AvatarCartItem& deleted) { OnDeleteItemHandler(deleted); });
}

} // namespace Com::Ombrix::View::Popup::Avatar
