/*
 * Draws a shop cell whose thumbnail is requested while the cell is visible and set when the
 * download event brings back a matching token. Show makes the cell visible before it loads,
 * because LoadAvatarImage refuses to work out of view. A changed item or colour clears the loaded
 * mark when the cell is hidden, which leaves the request to the next Show. After OnDestroy the
 * methods turn into no-ops or give neutral values.
 */
#include "screens/shop/avatar/DornvaleAvatarShopItem.h"

#include "screens/shop/avatar/AvatarModules.h"

#include "ui/picture/LoadingIcon.h"

#include "core/utils/StringUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "ui/picture/PictureSize.h"
#include "webservice/image/LoadImageHelper.h"

namespace Com::Ombrix::Dornvale::View::Popup::Avatar {

namespace {

namespace WS = ::Com::Ombrix::WebService;
using ::Com::Ombrix::View::Component::LoadingIconManager;
using ShopAvatar::Avatars;

constexpr float LoadingIconDelay = 0.5f;

} // namespace

void DornvaleAvatarShopItem::UpdateData(std::shared_ptr<WS::Avatar::AvatarItem> avatarItem,
                                        const WS::Avatar::AvatarCategory& avatarCategory, Handler selectAvatarHandler,
                                        Handler deselectAvatarHandler, Handler openAvatarColorHandler) {
    // The popup may still hold the cell after its view is destroyed, so the base must not touch
    // the view then.
    if (_isDestroyed) return;
    AvatarShopItem::UpdateData(std::move(avatarItem), avatarCategory, std::move(selectAvatarHandler),
                               std::move(deselectAvatarHandler), std::move(openAvatarColorHandler));
}

void DornvaleAvatarShopItem::UpdateAvatarImage(const std::shared_ptr<WS::Avatar::AvatarItem>& avatarItem,
                                               const std::string& color) {
    if (_isDestroyed || !avatarItem) return;
    if (AvatarImage) AvatarImage->GetGameObject()->SetActive(false);
    _categoryId = avatarItem->CategoryId;
    // The colour is set before the load because the thumbnail URL is built from this item. The old
    // picture is switched off first, so it does not stand in for the new colour.
    avatarItem->SetColor(color);
    LoadAvatarImage(avatarItem);
    // Out of view the new picture waits for the grid's next Show.
    if (!_isVisible) _loadedAvatar = false;
    UpdateColorButton(*avatarItem);
}

void DornvaleAvatarShopItem::Show() {
    if (_isDestroyed || _isVisible) return;
    if (!GetGameObject()->ActiveSelf()) GetGameObject()->SetActive(true);
    // Must precede the load, which returns at once while the cell is not visible.
    _isVisible = true;
    if (!_loadedAvatar) {
        LoadAvatarImage(AvatarItemData);
        _loadedAvatar = true;
    }
}

void DornvaleAvatarShopItem::Hide() {
    // Leaves the object active and keeps its picture; a later Show loads again only if the loaded
    // mark was cleared.
    if (!_isDestroyed) _isVisible = false;
}

Engine::Vector2 DornvaleAvatarShopItem::GetPosition() const {
    if (_isDestroyed) return {0, 0};
    const Engine::Vector3 position = GetTransform()->Position();
    return {position.x, position.y};
}

void DornvaleAvatarShopItem::LoadAvatarImage(const std::shared_ptr<WS::Avatar::AvatarItem>& avatarItem) {
    if (_isDestroyed || !avatarItem || !_isVisible || avatarItem->GetImages().empty()) return;
    const auto avatars = Avatars();
    auto* rect = AvatarImage ? dynamic_cast<Engine::Gui::RectTransform*>(AvatarImage->GetTransform()) : nullptr;
    if (!avatars || !rect) return;
    const auto size = rect->GetRect();
    // The fractions of the rect are cut off, so a picture area of 96.7 by 120.5 asks for a 96 by
    // 120 thumbnail.
    const std::string url =
        avatars->GetThumbAvatarItemUrl(*avatarItem, static_cast<int>(size.width), static_cast<int>(size.height));
    LoadingIconManager::Create(GetTransform(), LoadingIconDelay);
    // The token ties the answer to this URL. A later load for another URL replaces it, so a late
    // answer to the earlier one no longer matches.
    _token = ::Com::Ombrix::Utils::StringUtils::ToMD5(url);
    // The held picture is given up before the new request, since OnDownloadImage turns down an
    // answer while a texture reference is held.
    ReleaseTexture();
    const auto pixels = ::Com::Ombrix::View::Component::PictureSize::Of(rect);
    WS::Image::LoadImageHelper::Load(url, _token, false, pixels.width, pixels.height);
}

void DornvaleAvatarShopItem::OnDownloadImage(const void*, const WS::Image::DownloadedImageArgs& e) {
    // The pointer form of any_cast gives null for a token of another type instead of throwing, so
    // such answers are simply not ours. An empty own token matches nothing.
    const std::string* token = std::any_cast<std::string>(&e.Token);
    const bool ours = token && !_token.empty() && *token == _token;
    if (_isDestroyed) {
        ReleaseTexture();
        return;
    }
    // A second answer to one request must not replace the picture held.
    if (!ours || _textureRef) return;
    const auto avatars = Avatars();
    const WS::Avatar::AvatarCategory* category = avatars ? avatars->GetCategory(_categoryId) : nullptr;
    if (!category) return;
    LoadingIconManager::Dispose(GetTransform());
    _textureRef = e.TextureRef;
    if (!AvatarImage) return;
    ShopAvatar::PlaceAvatarPicture(*AvatarImage, category);
    // The picture is placed by its category and given its texture before the object is switched
    // on, so the old content does not flash up.
    AvatarImage->SetTexture(_textureRef ? _textureRef->GetTexture() : nullptr);
    AvatarImage->GetGameObject()->SetActive(true);
}

void DornvaleAvatarShopItem::OnClickSelectButtonHandler(
    const void* sender, const ::Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs& e) {
    if (_isDestroyed || !GetGameObject()) return;
    AvatarShopItem::OnClickSelectButtonHandler(sender, e);
}

void DornvaleAvatarShopItem::OnDestroy() {
    // The flags go first, so that calls reaching the cell during the base teardown already find it
    // destroyed.
    _isDestroyed = true;
    _isVisible = false;
    AvatarShopItem::OnDestroy();
}

} // namespace Com::Ombrix::Dornvale::View::Popup::Avatar
