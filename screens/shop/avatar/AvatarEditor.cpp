/*
 * Keeps the worn items by category and rebuilds the whole layer stack whenever one is added,
 * removed or recoloured. Each change goes through Redraw, which gathers the layers of all items,
 * and then LoadAvatar, which turns them into an ordered list of URLs for the layer image. Colour
 * changes arrive as events from the avatar module, so the editor must be subscribed to the current
 * module; adding items checks that first.
 */
#include "screens/shop/avatar/AvatarEditor.h"

#include "screens/shop/avatar/AvatarModules.h"

#include "ui/layout/LayerImage.h"

namespace Com::Ombrix::View::Popup::Avatar {

namespace WS = ::Com::Ombrix::WebService;

void AvatarEditor::Awake() {
    BaseView::Awake();
    Subscribe();
}

// The module may come after the editor, or be replaced by another sign-in: the editor follows the
// one that stands whenever it is given items.
void AvatarEditor::Subscribe() {
    const auto avatars = Avatars();
    // With no module now, the old subscription is left as it is. With the same module as before,
    // returning here keeps the handlers from being added twice.
    if (!avatars || avatars == _subscribed.lock()) return;
    Unsubscribe();
    avatars->ChangeSkinColorHandler.Add(this, &AvatarEditor::OnChangeSkinColor);
    avatars->ChangeCategoryColorHandler.Add(this, &AvatarEditor::OnChangeCategoryColor);
    _subscribed = avatars;
}

void AvatarEditor::OnDestroy() {
    Unsubscribe();
    BaseView::OnDestroy();
}

void AvatarEditor::Unsubscribe() {
    // The module is taken from the stored weak pointer and not from Avatars(), so the handlers
    // come off the one they were added to even if another has taken its place.
    const auto avatars = _subscribed.lock();
    _subscribed.reset();
    if (!avatars) return;
    avatars->ChangeSkinColorHandler.Remove(this, &AvatarEditor::OnChangeSkinColor);
    avatars->ChangeCategoryColorHandler.Remove(this, &AvatarEditor::OnChangeCategoryColor);
}

void AvatarEditor::AddItem(const std::shared_ptr<WS::Avatar::BaseAvatarItem>& avatar) {
    if (!avatar) return;
    Subscribe();
    // Replaces whatever was worn in that category. Null items are turned away before this point,
    // here and in AddItems, so code that walks the map can use each item without a test.
    _avatarItems[avatar->CategoryId] = avatar;
    Redraw();
}

void AvatarEditor::AddItems(const std::vector<std::shared_ptr<WS::Avatar::AvatarBoughtItem>>& avatarItem) {
    Subscribe();
    for (const auto& item : avatarItem)
        if (item) _avatarItems[item->CategoryId] = item;
    Redraw();
}

void AvatarEditor::RemoveItem(int categoryId) {
    // Nothing was worn in that category, so the picture is unchanged and no download is started.
    if (_avatarItems.erase(categoryId) == 0) return;
    Redraw();
}

void AvatarEditor::Reset() {
    _avatarItems.clear();
    _avatarImageItems.clear();
    if (_layerImage) _layerImage->Reset();
}

void AvatarEditor::Redraw() {
    // Rebuilt from nothing each time. Items of two and three layers give five entries, first in
    // category order and then sorted by LoadAvatar.
    _avatarImageItems.clear();
    for (const auto& [categoryId, item] : _avatarItems) {
        const auto images = item->GetImages();
        _avatarImageItems.insert(_avatarImageItems.end(), images.begin(), images.end());
    }
    if (_avatarImageItems.empty()) {
        // With no layers left the picture is cleared instead of asking for an empty download.
        if (_layerImage) _layerImage->Reset();
        return;
    }
    LoadAvatar();
}

void AvatarEditor::LoadAvatar() {
    // Sorted in place, highest layer first: the back of the stack comes first.
    const std::vector<std::string> urls = WS::Avatar::AvatarManager::GetItemUrl(_avatarImageItems);
    if (_layerImage) _layerImage->Download(urls);
}

void AvatarEditor::OnChangeSkinColor(const void*, const std::string& color) {
    const auto avatars = Avatars();
    // Only items the module counts as body items take the skin colour; the rest keep theirs but
    // are drawn again with the stack.
    for (const auto& [categoryId, item] : _avatarItems)
        if (avatars && avatars->IsBodyItem(*item)) item->SetColor(color);
    Redraw();
}

void AvatarEditor::OnChangeCategoryColor(const void*, const WS::Avatar::ChangeCategoryColorArgs& e) {
    const auto worn = _avatarItems.find(e.CategoryId);
    if (worn != _avatarItems.end()) worn->second->SetColor(e.Color);
    Redraw();
}

} // namespace Com::Ombrix::View::Popup::Avatar
