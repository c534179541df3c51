/*
 * Implements the shop's grid cell and its category tab, which both show pictures fetched through
 * LoadImageHelper. Each starts a load under a token and waits for the shared download event, where
 * it takes only an answer carrying its own token. A cell is filled by UpdateData, which also takes
 * its events, and emptied by Deactive, which gives them back, so one cell can show many items in
 * turn. Clicks go out through the handlers passed to UpdateData, while purchases and colour
 * changes come in from the avatar module. Both classes hold one texture reference at a time and
 * release it before taking another.
 */
#include "screens/shop/avatar/AvatarShopItem.h"

#include "screens/shop/avatar/AvatarModules.h"

#include "ui/picture/LoadingIcon.h"

#include "core/engine/EngineHelper.h"
#include "core/language/LanguageManager.h"
#include "core/utils/StringUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"
#include "ui/picture/PictureSize.h"
#include "webservice/image/LoadImageHelper.h"
#include "webservice/role/RoleManager.h"

namespace Com::Ombrix::View::Popup::Avatar {

namespace {

namespace WS = ::Com::Ombrix::WebService;
using ::Com::Ombrix::View::Component::LoadingIconManager;

constexpr float LoadingIconDelay = 0.5f;

// Gives null for a missing component as well as for one whose transform is not a RectTransform.
Engine::Gui::RectTransform* RectOf(Engine::Component* component) {
    return component ? dynamic_cast<Engine::Gui::RectTransform*>(component->GetTransform()) : nullptr;
}

} // namespace

// Keeps the width and derives the height from it. The category's PosY is scaled by the height over
// 816 while PosX is used as it is: at a height of 408 the factor is 0.5, so a PosY of 100 becomes
// 50. Without a category the picture sits at its anchor.
void PlaceAvatarPicture(Engine::Gui::RawImage& image, const WS::Avatar::AvatarCategory* category) {
    auto* rect = RectOf(&image);
    if (!rect) return;
    const int width = static_cast<int>(rect->GetRect().width);
    const int height = WS::Avatar::AvatarManager::GetHeightByWidth(width);
    if (category)
        rect->SetAnchoredPosition({static_cast<float>(category->PosX),
                                   static_cast<float>(height) / 816.0f * static_cast<float>(category->PosY)});
    else
        rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({static_cast<float>(width), static_cast<float>(height)});
}

// ---- AvatarShopItem

void AvatarShopItem::UpdateData(std::shared_ptr<WS::Avatar::AvatarItem> avatarItem,
                                const WS::Avatar::AvatarCategory& avatarCategory, Handler selectAvatarHandler,
                                Handler deselectAvatarHandler, Handler openAvatarColorHandler) {
    // A null record empties the cell, which also drops its events and hides it.
    if (!avatarItem) {
        Deactive();
        return;
    }
    // Deactive gave the events up, so a reused cell takes them back here. This has to precede the
    // load at the end of the method, whose answer arrives through one of them.
    AddEvent();
    AvatarItemData = std::move(avatarItem);
    _avatarCategoryData = avatarCategory;
    Selected = false;
    GetGameObject()->SetActive(true);
    // Also hides the close button and restores the normal background, which a reused cell may
    // still carry from its last item.
    SetStatusAvatarSelection(false);
    _selectAvatarHandler = std::move(selectAvatarHandler);
    _deselectAvatarHandler = std::move(deselectAvatarHandler);
    _openAvatarColorHandler = std::move(openAvatarColorHandler);

    const auto roles = AvatarShopModule<WS::Role::RoleManager>();
    // The item id is shown to testers only; with no role information the player counts as a normal
    // one.
    const bool tester = roles && roles->RoleInfo() && roles->RoleInfo()->IsTester;
    if (AvatarIdBox) AvatarIdBox->SetActive(tester);
    if (tester && AvatarId) AvatarId->SetText(std::to_string(AvatarItemData->Id));
    if (AvatarItemData->IsNew && NewLabel) NewLabel->SetText(Language::Translate("AVATAR_SHOP_NEW"));
    if (NewBox) NewBox->SetActive(AvatarItemData->IsNew);
    SetStatusOutOfStock(*AvatarItemData);
    const auto avatars = Avatars();
    UpdateAvatarImage(AvatarItemData, avatars ? avatars->GetAvatarCategoryColor(AvatarItemData->CategoryId) : "");
}

void AvatarShopItem::SetStatusOutOfStock(const WS::Avatar::AvatarItem& avatarItem) {
    if (!Price) return;
    const auto avatars = Avatars();
    // Ownership is checked first, so an item the player has already bought reads as in stock even
    // when it is sold out for others. The price appears only when neither case holds.
    if (avatars && avatars->HasBoughtItem(avatarItem.Id)) Price->SetText(Language::Translate("AVATAR_SHOP_IN_STOCK"));
    else if (avatarItem.OutOfStock) Price->SetText(Language::Translate("AVATAR_SHOP_OUT_OF_STOCK"));
    else Price->SetText(std::to_string(avatarItem.Price));
}

void AvatarShopItem::UpdateAvatarImage(const std::shared_ptr<WS::Avatar::AvatarItem>& avatarItem,
                                       const std::string& color) {
    if (!avatarItem) return;
    // The old picture is hidden until the new one arrives, so a reused cell does not show the
    // previous item.
    if (AvatarImage) AvatarImage->GetGameObject()->SetActive(false);
    _categoryId = avatarItem->CategoryId;
    // Set before the URL is built, because the URL is made from the item. The record is shared, so
    // its other holders see the colour too.
    avatarItem->SetColor(color);
    const auto avatars = Avatars();
    if (!avatarItem->GetImages().empty() && avatars && AvatarImage) {
        const auto rect = RectOf(AvatarImage.Get())->GetRect();
        const std::string url =
            avatars->GetThumbAvatarItemUrl(*avatarItem, static_cast<int>(rect.width), static_cast<int>(rect.height));
        ReleaseTexture();
        LoadingIconManager::Create(GetTransform(), LoadingIconDelay);
        // The token is a digest of the URL, so an answer to an earlier item or colour no longer
        // matches and is dropped. It must be set before Load, since the answer is compared with
        // it.
        _token = Utils::StringUtils::ToMD5(url);
        // The load gets its size from PictureSize, while the URL above was built from the
        // rectangle's own size.
        const auto pixels = ::Com::Ombrix::View::Component::PictureSize::Of(RectOf(AvatarImage.Get()));
        WS::Image::LoadImageHelper::Load(url, _token, false, pixels.width, pixels.height);
    }
    UpdateColorButton(*avatarItem);
}

void AvatarShopItem::UpdateColorButton(const WS::Avatar::AvatarItem& avatarItem) {
    const bool body = _avatarCategoryData && _avatarCategoryData->IsBody;
    // A choice needs at least two colours, and body items are left out because their colour comes
    // from the skin. An item with one colour gets no button, nor does a body item with five.
    const bool colorButton = avatarItem.Colors.size() >= 2 && !body;
    if (ColorObject) ColorObject->SetActive(colorButton);
    if (colorButton && AvatarColorImage)
        AvatarColorImage->SetColor(Helper::EngineHelper::HexToColor(avatarItem.CurrentColor()));
}

void AvatarShopItem::OnDownloadImage(const void*, const WS::Image::DownloadedImageArgs& e) {
    // The pointer form of any_cast gives null for another type instead of throwing. Tabs use int
    // tokens on the same event, so their answers end here.
    const std::string* token = std::any_cast<std::string>(&e.Token);
    // The empty test covers a cell that has been emptied and waits for nothing.
    if (!token || _token.empty() || *token != _token) return;
    LoadingIconManager::Dispose(GetTransform());
    ReleaseTexture();
    // Kept for as long as the picture shows the texture; ReleaseTexture gives it back.
    _textureRef = e.TextureRef;
    if (!AvatarImage) return;
    const auto avatars = Avatars();
    // Placed and given its texture while still hidden, so the picture first appears in its final
    // spot.
    PlaceAvatarPicture(*AvatarImage, avatars ? avatars->GetCategory(_categoryId) : nullptr);
    AvatarImage->SetTexture(_textureRef ? _textureRef->GetTexture() : nullptr);
    AvatarImage->GetGameObject()->SetActive(true);
}

// Has to follow the same rule as UpdateColorButton, or a click could open the picker for an item
// that shows no colour button.
bool AvatarShopItem::HasManyColors() const {
    const bool body = _avatarCategoryData && _avatarCategoryData->IsBody;
    return AvatarItemData && AvatarItemData->Colors.size() >= 2 && !body;
}

void AvatarShopItem::OnClickSelectButtonHandler(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (!AvatarItemData) return;
    const auto avatars = Avatars();
    const bool owned = avatars && avatars->HasBoughtItem(AvatarItemData->Id);
    // A sold-out item cannot be tried on.
    if (AvatarItemData->OutOfStock && !owned) return;
    // The first click selects and a further click on the selected cell opens the colours, if there
    // is a choice. Selected is not changed here; that happens when SetStatusAvatarSelection is
    // called on the cell.
    if (Selected) {
        if (HasManyColors() && _openAvatarColorHandler) _openAvatarColorHandler(*this);
        return;
    }
    if (_selectAvatarHandler) _selectAvatarHandler(*this);
}

void AvatarShopItem::OnClickCloseButtonHandler(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (_deselectAvatarHandler) _deselectAvatarHandler(*this);
}

// Changes only how this cell looks and its flag; no handler is called, so it can be used to undo a
// selection without reporting one.
void AvatarShopItem::SetStatusAvatarSelection(bool isSelect) {
    ActiveCloseButton(isSelect);
    Selected = isSelect;
    if (BackgroundImage) BackgroundImage->SetColor(isSelect ? SelectColor : NormalColor);
}

void AvatarShopItem::ActiveCloseButton(bool isActive) {
    if (!CloseButton) return;
    bool shown = isActive;
    // A saved item of a required category cannot be taken off.
    if (shown && AvatarItemData) {
        const auto avatars = Avatars();
        // Both conditions must hold: an item of a required category that is merely being tried on
        // keeps its close button, and so does a saved item of an optional category.
        if (avatars && avatars->HasSelectItem(AvatarItemData->Id) && avatars->IsRequiredCategory(AvatarItemData->CategoryId))
            shown = false;
    }
    CloseButton->GetGameObject()->SetActive(shown);
}

void AvatarShopItem::OnChangeColorCategoryHandler(const void*, const WS::Avatar::ChangeCategoryColorArgs& e) {
    // The event goes to every subscribed cell, so those of other categories ignore it. The colour
    // comes from the event itself.
    if (AvatarItemData && AvatarItemData->CategoryId == e.CategoryId) UpdateAvatarImage(AvatarItemData, e.Color);
}

void AvatarShopItem::OnChangeSkinColor(const void*, const std::string&) { RefreshImage(); }

void AvatarShopItem::OnDefaultLayerChanged(const void*, const Base::EventArgs&) { RefreshImage(); }

// The body layers drawn under the item changed.
void AvatarShopItem::RefreshImage() {
    if (!AvatarItemData) return;
    const auto avatars = Avatars();
    UpdateAvatarImage(AvatarItemData, avatars ? avatars->GetAvatarCategoryColor(AvatarItemData->CategoryId) : "");
}

void AvatarShopItem::OnBuyAvatarItemHandler(const void*, const int& avatarId) {
    // Updates the label straight from the event, without asking the module whether the item is
    // owned.
    if (AvatarItemData && AvatarItemData->Id == avatarId && Price)
        Price->SetText(Language::Translate("AVATAR_SHOP_IN_STOCK"));
}

// Each handler added here needs its counterpart in OnRemoveEvent; one left behind would be called
// on a cell that has been emptied or destroyed.
void AvatarShopItem::OnAddEvent() {
    if (SelectButton) SelectButton->ClickHandler.Add(this, &AvatarShopItem::OnClickSelectButtonHandler);
    if (CloseButton) CloseButton->ClickHandler.Add(this, &AvatarShopItem::OnClickCloseButtonHandler);
    if (const auto avatars = Avatars()) {
        avatars->ChangeCategoryColorHandler.Add(this, &AvatarShopItem::OnChangeColorCategoryHandler);
        avatars->BuyAvatarItemHandler.Add(this, &AvatarShopItem::OnBuyAvatarItemHandler);
        avatars->ChangeSkinColorHandler.Add(this, &AvatarShopItem::OnChangeSkinColor);
        avatars->DefaultLayerChangedHandler.Add(this, &AvatarShopItem::OnDefaultLayerChanged);
    }
    if (auto* images = WS::Image::LoadImageHelper::Instance())
        images->DownloadImageHandler.Add(this, &AvatarShopItem::OnDownloadImage);
}

void AvatarShopItem::OnRemoveEvent() {
    if (SelectButton) SelectButton->ClickHandler.Remove(this, &AvatarShopItem::OnClickSelectButtonHandler);
    if (CloseButton) CloseButton->ClickHandler.Remove(this, &AvatarShopItem::OnClickCloseButtonHandler);
    if (const auto avatars = Avatars()) {
        avatars->ChangeCategoryColorHandler.Remove(this, &AvatarShopItem::OnChangeColorCategoryHandler);
        avatars->BuyAvatarItemHandler.Remove(this, &AvatarShopItem::OnBuyAvatarItemHandler);
        avatars->ChangeSkinColorHandler.Remove(this, &AvatarShopItem::OnChangeSkinColor);
        avatars->DefaultLayerChangedHandler.Remove(this, &AvatarShopItem::OnDefaultLayerChanged);
    }
    if (auto* images = WS::Image::LoadImageHelper::Instance())
        images->DownloadImageHandler.Remove(this, &AvatarShopItem::OnDownloadImage);
}

// Returns the cell to its empty state. Clearing the token makes a download still under way miss
// its match, and dropping the handlers lets go of whatever they captured. The game object stays,
// so UpdateData can fill the cell again.
void AvatarShopItem::Deactive() {
    _categoryId = -1;
    _token.clear();
    ReleaseTexture();
    LoadingIconManager::Dispose(GetTransform());
    AvatarItemData.reset();
    _avatarCategoryData.reset();
    _selectAvatarHandler = nullptr;
    _deselectAvatarHandler = nullptr;
    _openAvatarColorHandler = nullptr;
    RemoveEvent();
    GetGameObject()->SetActive(false);
}

void AvatarShopItem::Dispose() {
    Deactive();
    Engine::Object::Destroy(GetGameObject());
}

// Covers a cell destroyed without Dispose: the events are given back and the texture is released
// here too.
void AvatarShopItem::OnDestroy() {
    RemoveEvent();
    ReleaseTexture();
    BaseView::OnDestroy();
}

void AvatarShopItem::ReleaseTexture() {
    if (!_textureRef) return;
    // Moved to a local first, so the member is already empty while Release runs and the same
    // reference cannot be released twice.
    auto held = std::move(_textureRef);
    _textureRef.reset();
    held->Release();
}

int AvatarShopItem::GetHeightByWidth(int width) { return WS::Avatar::AvatarManager::GetHeightByWidth(width); }

// ---- AvatarTabElement

Engine::Gui::RectTransform* AvatarTabElement::rectTransform() const {
    return dynamic_cast<Engine::Gui::RectTransform*>(GetTransform());
}

void AvatarTabElement::UpdateData(const WS::Avatar::AvatarCategory& avatarCategory) {
    auto* images = WS::Image::LoadImageHelper::Instance();
    // UpdateData may run again for another category; the flag keeps the download handler from
    // being added a second time.
    if (images && !_subscribed) {
        images->DownloadImageHandler.Add(this, &AvatarTabElement::OnDownloadImage);
        _subscribed = true;
    }
    const auto* rect = rectTransform();
    // Without a RectTransform a default rectangle stands in, so the URL can still be built.
    const auto size = rect ? rect->GetRect() : Engine::Gui::Rect{};
    const std::string url = WS::Avatar::AvatarManager::GetCategoryImageUrl(avatarCategory, static_cast<int>(size.width),
                                                                           static_cast<int>(size.height));
    ReleaseTexture();
    // The tab's own instance id marks its downloads, where a cell uses a digest of the URL.
    _token = GetGameObject()->InstanceId();
    const auto pixels = ::Com::Ombrix::View::Component::PictureSize::Of(rect);
    WS::Image::LoadImageHelper::Load(url, _token, true, pixels.width, pixels.height);
}

void AvatarTabElement::OnDownloadImage(const void*, const WS::Image::DownloadedImageArgs& e) {
    const int* token = std::any_cast<int>(&e.Token);
    // -1 is the value OnDestroy sets, so an answer that comes after it is ignored.
    if (!token || _token == -1 || *token != _token) return;
    ReleaseTexture();
    _textureRef = e.TextureRef;
    if (!TabIcon) return;
    TabIcon->SetTexture(_textureRef ? _textureRef->GetTexture() : nullptr);
    TabIcon->SetEnabled(true);
}

void AvatarTabElement::Dispose() {
    TabElement::Dispose();
    ReleaseTexture();
}

void AvatarTabElement::OnDestroy() {
    // Cleared before the texture is released, so no later answer can give the dying tab a new one.
    _token = -1;
    ReleaseTexture();
    Unsubscribe();
    TabElement::OnDestroy();
}

void AvatarTabElement::Unsubscribe() {
    if (!_subscribed) return;
    // Cleared even when the image helper is already gone, as there is then nothing to remove the
    // handler from.
    _subscribed = false;
    if (auto* images = WS::Image::LoadImageHelper::Instance())
        images->DownloadImageHandler.Remove(this, &AvatarTabElement::OnDownloadImage);
}

// Works like the cell's method: the member is emptied before the reference is released, and a
// second call does nothing.
void AvatarTabElement::ReleaseTexture() {
    if (!_textureRef) return;
    auto held = std::move(_textureRef);
    _textureRef.reset();
    held->Release();
}

} // namespace Com::Ombrix::View::Popup::Avatar
