#pragma once

#include "screens/shop/avatar/AvatarShopPopupBase.h"
#include "screens/shop/avatar/DornvaleAvatarCartBox.h"
#include "screens/shop/avatar/DornvaleAvatarShopItem.h"

#include "ui/controls/EnhancedDropdown.h"
#include "ui/scroll/LazyloadGridView.h"

#include "platform/base/Dictionary.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "webservice/credit/CreditRecords.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Gui {
class Camera;
class RichTextLabel;
class ScrollRect;
}
namespace Com::Ombrix::WebService::Credit {
class CreditManager;
}

namespace Com::Ombrix::Dornvale::View::Popup::League {

// The product's avatar dress-up shop: the layered preview, category and sub-category tabs, all items
// of a category in a lazily drawn scrolling grid whose cells are kept across categories, the sort
// drop-down, the chips in the header, the gender switch, the skin colour, the cart and the save and
// reset buttons. The working selection holds one item per category; it is sent only when the player
// saves, buys, switches gender or changes the skin colour, and once at every opening.
class DornvaleAvatarShopPopup : public ::Com::Ombrix::View::Popup::Avatar::AvatarShopPopupBase {
public:
    using Cell = ::Com::Ombrix::Dornvale::View::Popup::Avatar::DornvaleAvatarShopItem;
    static constexpr int MAX_LOAD_ITEM = 40;

    ::Com::Ombrix::View::POPUP_ANIM_TYPE AnimType() const override { return ::Com::Ombrix::View::POPUP_ANIM_TYPE::SLIDE; }

    // The working selection in the map's order: what a save sends.
    std::vector<ItemPtr> GetAllEquippedItem() const;

    const std::map<int, Engine::Ref<Cell>>& CachedItems() const { return _initItems; }
    const std::vector<Engine::Ref<Cell>>& CurrentShowItems() const { return _currentShowItems; }
    bool UpdatedGender() const { return _updatedGender; }
    bool LoadedBoughtAvatar() const { return _loadedBoughtAvatar; }

    // Scene data.
    Engine::Ref<Engine::Gui::RichTextLabel> _chipText;  // optional
    Engine::Prefab _baseShopItem;
    Engine::Ref<::Com::Ombrix::Dornvale::View::Component::LazyloadGridView> _lazyloadView;
    Engine::Ref<::Com::Ombrix::View::EnhancedDropdown> _sortList;
    Engine::Ref<Engine::Gui::ScrollRect> _scroll;
    // Where the popup canvas draws without a camera, the grid tells what is in view through this
    // one, kept over the screen as the canvas lies on it.
    Engine::Ref<Engine::Gui::Camera> _gridCamera;  // optional
    Engine::Ref<::Com::Ombrix::Dornvale::View::Popup::Avatar::DornvaleAvatarCartBox> CartBox;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnShow() override;
    void OnShowComplete() override;
    void Update() override;

    void InitDataAvatarShop() override;
    void LoadAvatarItems(int categoryId, int page) override;
    void OnRetrievedBoughtItems(const ::Com::Ombrix::WebService::Response& response) override;
    void WearItem(const ItemPtr& item) override { AddEquipItem(item); }
    bool HasOutfit() const override { return _equippedItemsByCategory.Count() != 0; }
    void RemoveAllAvatarSelection() override;
    void Reset() override;
    void OnChangeSkinColor(const void* sender, const std::string& color) override;
    void OnChangeCategoryColor(const void* sender, const ::Com::Ombrix::WebService::Avatar::ChangeCategoryColorArgs& e) override;
    void OnLoadAvatarItems(const void* sender, const ::Com::Ombrix::WebService::Avatar::LoadAvatarItemsArgs& e) override;
    void OnAvatarBuilt(const void* sender, const Base::EventArgs& e) override;
    void OnAvatarBuildFailed(const void* sender, const Base::EventArgs& e) override;

private:
    using ShopItem = ::Com::Ombrix::View::Popup::Avatar::AvatarShopItem;
    using AvatarItemPtr = std::shared_ptr<::Com::Ombrix::WebService::Avatar::AvatarItem>;

    void UpdateChip();
    void InitSortList();
    void DeactiveCurrentShowItem();
    void CreateItem(int categoryId, const std::vector<AvatarItemPtr>& avatarList);
    Cell* CreateAvatarItem(const AvatarItemPtr& item, const ::Com::Ombrix::WebService::Avatar::AvatarCategory& category);
    void ClearLoadedItems();
    void ResetToEquippedItem();
    void ForceReloadItem();
    Cell* GetCurrentShowItem(int itemId) const;
    void AlignGridCamera();
    void UpdateGridData();

    void AddEquipItem(const ItemPtr& itemData);
    void AddAvatar(const AvatarItemPtr& item);
    void RemoveEquippedCategoryItem(int categoryId);
    void AddEquidItemToAllComponent(const AvatarItemPtr& item);
    void RemoveCartEntry(int itemId);
    void RemoveAvatar(const AvatarItemPtr& item);
    void RemoveEquipedItem(const AvatarItemPtr& item);
    void UpdateCartButton(bool checkBoughtAvatar);

    void OnSelectAvatarHandler(ShopItem& item);
    void OnDeselectAvatarHandler(ShopItem& item);

    void OnSelectSort(const void* sender, const ::Com::Ombrix::View::EnhancedDropdown::DropdownValue& value);
    void OnClickAcceptButtonHandler(const void* sender, const ClickArgs& e);
    void OnClickCartButtonHandler(const void* sender, const ClickArgs& e);
    void OnClickSexButtonHandler(const void* sender, const ClickArgs& e);
    void OnDeleteCartItemHandler(const void* sender, const ::Com::Ombrix::View::Popup::Avatar::CartItemArgs& e);
    void OnBuyItems(const void* sender, const ::Com::Ombrix::WebService::Avatar::BoughtArgs& e);
    void OnCreditUpdated(const void* sender, const ::Com::Ombrix::WebService::Credit::UpdateCreditEventArgs& e) { UpdateChip(); }

    std::map<int, Engine::Ref<Cell>> _initItems;
    std::vector<Engine::Ref<Cell>> _currentShowItems;
    Base::Dictionary<int, ItemPtr> _equippedItemsByCategory;
    bool _updatedGender = false;
    bool _loadedBoughtAvatar = false;
    std::weak_ptr<::Com::Ombrix::WebService::Credit::CreditManager> _subscribedCredit;
};

} // namespace Com::Ombrix::Dornvale::View::Popup::League
