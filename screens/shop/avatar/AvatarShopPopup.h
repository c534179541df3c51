/*
 * Declares the shop popup that shows items in a grid of pages and holds the outfit being tried on
 * as a plain list. The base drives the tabs, the sorting and the module events and calls back into
 * the overrides here, which own the cells and the outfit. The outfit, the cart and the page
 * position are the shared state; the marks and buttons are derived from them and need refreshing
 * after a change.
 */
#pragma once

#include "screens/shop/avatar/AvatarShopPopupBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Gui {
class RichTextLabel;
}

namespace Com::Ombrix::View::Popup::Avatar {

// The avatar dress-up shop: the layered preview, the categories and sub-categories as two rows of
// tabs, a page of eight shop items with page buttons, sorting, the gender switch, the skin colour,
// the cart and the save and reset buttons. Trying items on stays in the popup until the player
// saves, buys, switches gender or changes the skin colour.
class AvatarShopPopup : public AvatarShopPopupBase {
public:
    // Serves both as the number of cells built and as the page size asked for, so a full page fits
    // the grid.
    static constexpr int NUMBER_AVATAR_ITEM = 8;

    void SetOrderByIndex(int index) override;

    // -1 until the first page of items has been answered.
    int TotalAvatar() const { return _totalAvatar; }
    const std::vector<std::shared_ptr<WebService::Avatar::BaseAvatarItem>>& EquippedItems() const { return _equippedItems; }
    const std::vector<Engine::Ref<AvatarShopItem>>& ShopItems() const { return _avatarShopItems; }
    // Also true while a skin colour change is being saved.
    bool IsChangeGender() const { return _isChangeGender; }

    // Needs an AvatarShopItem component; an instance without one does not join the grid.
    Engine::Prefab BaseAvatarShopItem;
    Engine::Ref<Engine::Gui::RichTextLabel> PageNumber;
    Engine::Ref<EnhancedButton> StartPageButton;
    Engine::Ref<EnhancedButton> PrevPageButton;
    Engine::Ref<EnhancedButton> NextPageButton;
    Engine::Ref<EnhancedButton> EndPageButton;
    Engine::Ref<AvatarCartBox> CartBox;
    Engine::Ref<Engine::Gui::RichTextLabel> SortLabel;
    Engine::Ref<EnhancedButton> SortButton;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnShow() override;

    void UpdateSex(int gender) override;
    void InitDataAvatarShop() override;
    void LoadAvatarItems(int categoryId, int page) override;
    void OnRetrievedBoughtItems(const WebService::Response& response) override;
    // Only appends. Callers first clear the list or remove the category's old item, or two items
    // would be worn in one category.
    void WearItem(const ItemPtr& item) override { _equippedItems.push_back(item); }
    // The reset button asks for confirmation only when this is true.
    bool HasOutfit() const override { return !_equippedItems.empty(); }
    void RemoveAllAvatarSelection() override;
    void Reset() override;
    void OnChangeSkinColor(const void* sender, const std::string& color) override;
    void OnChangeCategoryColor(const void* sender, const WebService::Avatar::ChangeCategoryColorArgs& e) override;
    void OnLoadAvatarItems(const void* sender, const WebService::Avatar::LoadAvatarItemsArgs& e) override;
    void OnAvatarBuilt(const void* sender, const Base::EventArgs& e) override;
    void OnAvatarBuildFailed(const void* sender, const Base::EventArgs& e) override;

private:
    void DeactiveShopItems();
    void UpdateButtons();
    int PageCount() const;
    void UpdateSelectionStateAvatar();
    void AddAvatar(const std::shared_ptr<WebService::Avatar::AvatarItem>& item);
    void RemoveSelectedItem(int categoryId);
    void RemoveAvatar(const std::shared_ptr<WebService::Avatar::AvatarItem>& item);
    void UpdateCartButton();
    void RemoveGrid();

    void OnSelectAvatarHandler(AvatarShopItem& item);
    void OnDeselectAvatarHandler(AvatarShopItem& item);

    void OnClickPagingButtonHandler(const void* sender, const ClickArgs& e);
    void OnClickAcceptButtonHandler(const void* sender, const ClickArgs& e);
    void OnClickCartButtonHandler(const void* sender, const ClickArgs& e);
    void OnClickSexButtonHandler(const void* sender, const ClickArgs& e);
    void OnDeleteCartItemHandler(const void* sender, const CartItemArgs& e);
    void OnBuyItems(const void* sender, const WebService::Avatar::BoughtArgs& e);
    void OnAvatarLoaded(const void* sender, const WebService::Avatar::AvatarAccountLoadedArgs& e);

    // Empty between Reset and the next InitDataAvatarShop, so loops over the cells then do
    // nothing.
    std::vector<Engine::Ref<AvatarShopItem>> _avatarShopItems;
    // Mixes owned items with shop items being tried on, hence the base item type.
    std::vector<std::shared_ptr<WebService::Avatar::BaseAvatarItem>> _equippedItems;
    int _totalAvatar = -1;
    bool _isChangeGender = false;
};

} // namespace Com::Ombrix::View::Popup::Avatar
