#pragma once

#include "screens/shop/avatar/AvatarShopItem.h"

#include "ui/scroll/LazyloadGridView.h"

#include <memory>
#include <string>

namespace Com::Ombrix::Dornvale::View::Popup::Avatar {

namespace ShopAvatar = ::Com::Ombrix::View::Popup::Avatar;

// A shop cell of the lazily drawn grid: it asks for its thumbnail only once the grid shows it, and
// stays safe to call after its view is gone, since the popup keeps cells across categories.
class DornvaleAvatarShopItem : public ShopAvatar::AvatarShopItem,
                               public ::Com::Ombrix::Dornvale::View::Component::ILazyLoadGridItem {
public:
    void UpdateData(std::shared_ptr<::Com::Ombrix::WebService::Avatar::AvatarItem> avatarItem,
                    const ::Com::Ombrix::WebService::Avatar::AvatarCategory& avatarCategory, Handler selectAvatarHandler,
                    Handler deselectAvatarHandler, Handler openAvatarColorHandler) override;
    void UpdateAvatarImage(const std::shared_ptr<::Com::Ombrix::WebService::Avatar::AvatarItem>& avatarItem,
                           const std::string& color) override;

    void Show() override;
    void Hide() override;
    Engine::Vector2 GetPosition() const override;

    void LoadAvatarImage(const std::shared_ptr<::Com::Ombrix::WebService::Avatar::AvatarItem>& avatarItem);
    // The next Show asks for the thumbnail again.
    void ForceReloadAvatar() { _loadedAvatar = false; }

    bool IsDestroyed() const { return _isDestroyed; }
    bool IsVisible() const { return _isVisible; }
    bool LoadedAvatar() const { return _loadedAvatar; }

protected:
    void OnDownloadImage(const void* sender, const ::Com::Ombrix::WebService::Image::DownloadedImageArgs& e) override;
    void OnClickSelectButtonHandler(const void* sender, const ::Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs& e) override;
    void OnDestroy() override;

private:
    bool _isVisible = false;
    bool _loadedAvatar = false;
    bool _isDestroyed = false;
};

} // namespace Com::Ombrix::Dornvale::View::Popup::Avatar
