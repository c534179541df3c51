#pragma once

#include "ui/core/BaseView.h"

#include "platform/engine/Ref.h"
#include "webservice/meta/avatar/AvatarManager.h"
#include "webservice/meta/avatar/AvatarRecords.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Com::Ombrix::View::Component {
class LayerImage;
}

namespace Com::Ombrix::View::Popup::Avatar {

// The avatar preview of the shop: the worn items, one per category, drawn as one stack of layers
// ordered by layer number across items. The items are the popup's own records, so a colour set on
// one is the colour the popup saves; the module's colour events re-colour them.
class AvatarEditor : public BaseView {
public:
    void AddItem(const std::shared_ptr<WebService::Avatar::BaseAvatarItem>& avatar);
    void AddItems(const std::vector<std::shared_ptr<WebService::Avatar::AvatarBoughtItem>>& avatarItem);
    void RemoveItem(int categoryId);
    void Reset();
    void LoadAvatar();

    // The layers drawn, in the order the stack is downloaded (back to front).
    const std::vector<WebService::Avatar::AvatarItemImage>& Layers() const { return _avatarImageItems; }
    std::size_t WornCount() const { return _avatarItems.size(); }

    Engine::Ref<::Com::Ombrix::View::Component::LayerImage> _layerImage;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnChangeSkinColor(const void* sender, const std::string& color);
    void OnChangeCategoryColor(const void* sender, const WebService::Avatar::ChangeCategoryColorArgs& e);
    void Redraw();
    void Subscribe();
    void Unsubscribe();

    std::map<int, std::shared_ptr<WebService::Avatar::BaseAvatarItem>> _avatarItems;
    std::vector<WebService::Avatar::AvatarItemImage> _avatarImageItems;
    // The module the colour events were taken from: it may be replaced while the editor lives.
    std::weak_ptr<WebService::Avatar::AvatarManager> _subscribed;
};

} // namespace Com::Ombrix::View::Popup::Avatar
