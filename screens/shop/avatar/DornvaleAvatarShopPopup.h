#pragma once

#include "screens/shop/avatar/AvatarCartBox.h"
#include "screens/shop/avatar/AvatarColorBox.h"
#include "screens/shop/avatar/AvatarEditor.h"
#include "screens/shop/avatar/DornvaleAvatarCartBox.h"
#include "screens/shop/avatar/DornvaleAvatarShopItem.h"

#include "ui/controls/EnhancedButton.h"
#include "ui/controls/EnhancedDropdown.h"
#include "ui/popup/BasePopup.h"
#include "ui/scroll/LazyloadGridView.h"
#include "ui/widgets/TabGroup.h"

#include "platform/base/Dictionary.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "webservice/core/Response.h"
#include "webservice/credit/CreditRecords.h"
#include "webservice/meta/avatar/AvatarManager.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Gui {
class Camera;
class Image;
class RichTextLabel;
class ScrollRect;
}
namespace Com::Ombrix::View::Component {
class MessageCount;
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
class DornvaleAvatarShopPopup : public ::Com::Ombrix::View::BasePopup {
public:
    using AvatarOrderBy = ::Com::Ombrix::WebService::Avatar::AvatarManager::AvatarOrderBy;
    using Cell = ::Com::Ombrix::Dornvale::View::Popup::Avatar::DornvaleAvatarShopItem;
    using ItemPtr = std::shared_ptr<::Com::Ombrix::WebService::Avatar::BaseAvatarItem>;
    static constexpr int MAX_LOAD_ITEM = 40;

    ::Com::Ombrix::View::PopupName Name() const override { return ::Com::Ombrix::View::PopupName::AvatarShop; }
    ::Com::Ombrix::View::POPUP_ANIM_TYPE AnimType() const override { return ::Com::Ombrix::View::POPUP_ANIM_TYPE::SLIDE; }

    int OrderByIndex() const { return _orderByIndex; }
    void SetOrderByIndex(int index);
    // The working selection in the map's order: what a save sends.
    std::vector<ItemPtr> GetAllEquippedItem() const;

    int CurrentPage() const { return _currentPage; }
    int CurrentCategoryId() const { return _currentCategoryId; }
    AvatarOrderBy CurrentOrderBy() const { return _currentOrderBy; }
    const ::Com::Ombrix::View::Popup::Avatar::AvatarCartList& CartItems() const { return _avatarCartItems; }
    const std::map<int, Engine::Ref<Cell>>& CachedItems() const { return _initItems; }
    const std::vector<Engine::Ref<Cell>>& CurrentShowItems() const { return _currentShowItems; }
    bool UpdatedGender() const { return _updatedGender; }
    bool LoadedBoughtAvatar() const { return _loadedBoughtAvatar; }

    // The sort button of a scene that has one.
    void OnClickSortButtonHandler(const void* sender, const ::Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs& e);

    // Scene data.
    Engine::Ref<Engine::Gui::RichTextLabel> _chipText;  // optional
    Engine::Prefab _baseShopItem;
    Engine::Ref<::Com::Ombrix::Dornvale::View::Component::LazyloadGridView> _lazyloadView;
    Engine::Ref<::Com::Ombrix::View::EnhancedDropdown> _sortList;
    Engine::Ref<Engine::Gui::ScrollRect> _scroll;
    // Where the popup canvas draws without a camera, the grid tells what is in view through this
    // one, kept over the screen as the canvas lies on it.
    Engine::Ref<Engine::Gui::Camera> _gridCamera;  // optional
    Engine::Prefab BaseTabElement;
    Engine::Ref<::Com::Ombrix::View::Component::Tab::TabGroup> TabGroup;
    Engine::Prefab BaseSubTabElement;
    Engine::Ref<::Com::Ombrix::View::Component::Tab::TabGroup> SubTabGroup;
    Engine::Ref<::Com::Ombrix::View::Popup::Avatar::AvatarEditor> AvatarEditor;
    Engine::Ref<Engine::Transform> Container;
    Engine::Ref<::Com::Ombrix::View::Component::MessageCount> CartCount;
    Engine::Ref<::Com::Ombrix::View::Popup::Avatar::AvatarColorBox> ColorBox;
    Engine::Ref<::Com::Ombrix::Dornvale::View::Popup::Avatar::DornvaleAvatarCartBox> CartBox;
    Engine::Ref<Engine::GameObject> MaleIcon;
    Engine::Ref<Engine::GameObject> FemaleIcon;
    Engine::Ref<Engine::Gui::Image> SkinColor;
    Engine::Ref<::Com::Ombrix::View::EnhancedButton> SkinColorButton;
    Engine::Ref<::Com::Ombrix::View::EnhancedButton> ResetButton;
    Engine::Ref<::Com::Ombrix::View::EnhancedButton> SexButton;
    Engine::Ref<::Com::Ombrix::View::EnhancedButton> AcceptButton;
    Engine::Ref<::Com::Ombrix::View::EnhancedButton> CartButton;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnShow() override;
    void OnShowComplete() override;
    void OnHideComplete() override;
    void Update() override;

private:
    using ClickArgs = ::Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs;
    using ShopItem = ::Com::Ombrix::View::Popup::Avatar::AvatarShopItem;
    using AvatarItemPtr = std::shared_ptr<::Com::Ombrix::WebService::Avatar::AvatarItem>;

    void UpdateSex(int gender);
    void UpdateChip();
    void InitDataAvatarShop();
    void InitSortList();
    ::Com::Ombrix::View::Component::Tab::TabElement* CreateTabElement(
        const ::Com::Ombrix::WebService::Avatar::AvatarCategory& category, bool isSub);
    void TabGroupChangeHandler(const void* sender, const Base::EventArgs& e);
    void LoadSubAvatarCategories(const ::Com::Ombrix::WebService::Avatar::AvatarCategory& category);
    void LoadAvatarItems(int categoryId, int page);
    void DeactiveCurrentShowItem();
    void CreateItem(int categoryId, const std::vector<AvatarItemPtr>& avatarList);
    Cell* CreateAvatarItem(const AvatarItemPtr& item, const ::Com::Ombrix::WebService::Avatar::AvatarCategory& category);
    void ClearLoadedItems();
    void ResetToEquippedItem();
    void ForceReloadItem();
    Cell* GetCurrentShowItem(int itemId) const;
    void AlignGridCamera();
    void UpdateGridData();

    void OnRetrievedBoughtItems(const ::Com::Ombrix::WebService::Response& response);
    void AddBoughtItem(const std::vector<std::shared_ptr<::Com::Ombrix::WebService::Avatar::AvatarBoughtItem>>& items);
    void AddEquipItem(const ItemPtr& itemData);
    void AddAvatar(const AvatarItemPtr& item);
    void RemoveEquippedCategoryItem(int categoryId);
    void AddEquidItemToAllComponent(const AvatarItemPtr& item);
    void AddCart(const AvatarItemPtr& item);
    void RemoveCartEntry(int itemId);
    void RemoveAvatar(const AvatarItemPtr& item);
    void RemoveEquipedItem(const AvatarItemPtr& item);
    void ResetCategory(int categoryId);
    void RemoveAllAvatarSelection();
    void ResetCartButton();
    void UpdateCartButton(bool checkBoughtAvatar);
    void CloseColorBox();
    void Reset();

    void OnSelectAvatarHandler(ShopItem& item);
    void OnDeselectAvatarHandler(ShopItem& item);
    void OnOpenAvatarColorHandler(ShopItem& item);

    void OnSelectSort(const void* sender, const ::Com::Ombrix::View::EnhancedDropdown::DropdownValue& value);
    void OnClickAcceptButtonHandler(const void* sender, const ClickArgs& e);
    void OnClickCartButtonHandler(const void* sender, const ClickArgs& e);
    void OnClickSexButtonHandler(const void* sender, const ClickArgs& e);
    void OnClickResetButtonHandler(const void* sender, const ClickArgs& e);
    void OnClickSkinColorButtonHandler(const void* sender, const ClickArgs& e);
    void OnDeleteCartItemHandler(const void* sender, const ::Com::Ombrix::View::Popup::Avatar::CartItemArgs& e);
    void OnBuyItems(const void* sender, const ::Com::Ombrix::WebService::Avatar::BoughtArgs& e);

    void OnUpdateGenderHandler(const void* sender, const int& gender) { UpdateSex(gender); }
    void OnChangeSkinColor(const void* sender, const std::string& color);
    void OnChangeCategoryColor(const void* sender, const ::Com::Ombrix::WebService::Avatar::ChangeCategoryColorArgs& e);
    void OnUpdateCategories(const void* sender, const Base::EventArgs& e) { InitDataAvatarShop(); }
    void OnLoadAvatarItems(const void* sender, const ::Com::Ombrix::WebService::Avatar::LoadAvatarItemsArgs& e);
    void OnAvatarBuilt(const void* sender, const Base::EventArgs& e);
    void OnAvatarBuildFailed(const void* sender, const Base::EventArgs& e);
    void OnCreditUpdated(const void* sender, const ::Com::Ombrix::WebService::Credit::UpdateCreditEventArgs& e) { UpdateChip(); }

    AvatarOrderBy _currentOrderBy = AvatarOrderBy::New;
    static constexpr std::array<AvatarOrderBy, 3> _arrayOrderBy{AvatarOrderBy::New, AvatarOrderBy::Bought,
                                                                 AvatarOrderBy::Price};
    static constexpr std::array<const char*, 3> _arrayLanguageKeyOrderBy{
        "AVATAR_SHOP_SORT_NEW", "AVATAR_SHOP_SORT_BOUGHT", "AVATAR_SHOP_SORT_PRICE"};
    int _orderByIndex = 0;
    ::Com::Ombrix::View::Popup::Avatar::AvatarCartList _avatarCartItems;
    int _currentPage = -1;
    int _currentCategoryId = 0;
    std::map<int, Engine::Ref<Cell>> _initItems;
    std::vector<Engine::Ref<Cell>> _currentShowItems;
    Base::Dictionary<int, ItemPtr> _equippedItemsByCategory;
    bool _updatedGender = false;
    bool _loadedBoughtAvatar = false;

    std::weak_ptr<::Com::Ombrix::WebService::Avatar::AvatarManager> _subscribedAvatars;
    std::weak_ptr<::Com::Ombrix::WebService::Credit::CreditManager> _subscribedCredit;
    // Bumped on every reset, so an owned-items answer asked for before it is dropped.
    int _generation = 0;
};

} // namespace Com::Ombrix::Dornvale::View::Popup::League
