#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/widgets/TabGroup.h"

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "webservice/meta/avatar/AvatarCategory.h"
#include "webservice/meta/avatar/AvatarRecords.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine::Gui {
class Image;
class RectTransform;
class RawImage;
class RichTextLabel;
}
namespace Com::Ombrix::WebService::Image {
class TextureRef;
struct DownloadedImageArgs;
}

namespace Com::Ombrix::View::Popup::Avatar {

// Where a downloaded avatar picture sits in its box: the category's offsets (the vertical one given
// for a picture 816 high; none for an unknown category), its height following its width.
void PlaceAvatarPicture(Engine::Gui::RawImage& image, const WebService::Avatar::AvatarCategory* category);

// One cell of the avatar shop grid: the avatar wearing the item, its price or owned label, the new
// badge and the colour button. Taps go to the popup through three callbacks; the picture and the
// labels follow the avatar module's colour, purchase and body-layer events while the cell is filled.
class AvatarShopItem : public BaseView {
public:
    using Handler = std::function<void(AvatarShopItem&)>;

    virtual void UpdateData(std::shared_ptr<WebService::Avatar::AvatarItem> avatarItem,
                            const WebService::Avatar::AvatarCategory& avatarCategory, Handler selectAvatarHandler,
                            Handler deselectAvatarHandler, Handler openAvatarColorHandler);
    void SetStatusAvatarSelection(bool isSelect);
    void SetStatusOutOfStock(const WebService::Avatar::AvatarItem& avatarItem);
    void ActiveCloseButton(bool isActive);
    virtual void UpdateAvatarImage(const std::shared_ptr<WebService::Avatar::AvatarItem>& avatarItem,
                                   const std::string& color);
    // Empties the cell: it hears nothing until it is filled again.
    void Deactive();
    void Dispose();
    static int GetHeightByWidth(int width);

    const std::string& Token() const { return _token; }

    Engine::Ref<Engine::Gui::Image> BackgroundImage;
    Engine::Color NormalColor = Engine::Color::White();
    Engine::Color SelectColor = Engine::Color::White();
    Engine::Ref<EnhancedButton> CloseButton;
    Engine::Ref<EnhancedButton> SelectButton;
    Engine::Ref<Engine::Gui::RawImage> AvatarImage;
    Engine::Ref<Engine::Gui::RichTextLabel> Price;
    std::shared_ptr<WebService::Avatar::AvatarItem> AvatarItemData;
    Engine::Ref<Engine::GameObject> ColorObject;
    Engine::Ref<Engine::Gui::Image> AvatarColorImage;
    bool Selected = false;
    Engine::Ref<Engine::GameObject> AvatarIdBox;
    Engine::Ref<Engine::Gui::RichTextLabel> AvatarId;
    Engine::Ref<Engine::GameObject> NewBox;
    Engine::Ref<Engine::Gui::RichTextLabel> NewLabel;

protected:
    virtual void OnDownloadImage(const void* sender, const WebService::Image::DownloadedImageArgs& e);
    virtual void OnClickSelectButtonHandler(const void* sender, const EnhancedButton::PointerEventDataEventArgs& e);
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnDestroy() override;

    void UpdateColorButton(const WebService::Avatar::AvatarItem& avatarItem);
    void ReleaseTexture();

    std::optional<WebService::Avatar::AvatarCategory> _avatarCategoryData;
    std::shared_ptr<WebService::Image::TextureRef> _textureRef;
    std::string _token;
    int _categoryId = -1;

private:
    void OnClickCloseButtonHandler(const void* sender, const EnhancedButton::PointerEventDataEventArgs& e);
    void OnChangeColorCategoryHandler(const void* sender, const WebService::Avatar::ChangeCategoryColorArgs& e);
    void OnBuyAvatarItemHandler(const void* sender, const int& avatarId);
    void OnChangeSkinColor(const void* sender, const std::string& color);
    void OnDefaultLayerChanged(const void* sender, const Base::EventArgs& e);
    void RefreshImage();
    bool HasManyColors() const;

    Handler _selectAvatarHandler;
    Handler _deselectAvatarHandler;
    Handler _openAvatarColorHandler;
};

// A category or sub-category tab whose icon is the category's picture.
class AvatarTabElement : public ::Com::Ombrix::View::Component::Tab::TabElement {
public:
    void UpdateData(const WebService::Avatar::AvatarCategory& avatarCategory);
    void ClearCacheImage() { ReleaseTexture(); }
    void Dispose() override;
    Engine::Gui::RectTransform* rectTransform() const;

protected:
    void OnDestroy() override;

private:
    void OnDownloadImage(const void* sender, const WebService::Image::DownloadedImageArgs& e);
    void ReleaseTexture();
    void Unsubscribe();

    std::shared_ptr<WebService::Image::TextureRef> _textureRef;
    int _token = -1;
    bool _subscribed = false;
};

} // namespace Com::Ombrix::View::Popup::Avatar
