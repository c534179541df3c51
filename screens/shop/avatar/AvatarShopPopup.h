#pragma once

#include "screens/shop/avatar/AvatarCartBox.h"
#include "screens/shop/avatar/AvatarColorBox.h"
#include "screens/shop/avatar/AvatarEditor.h"
#include "screens/shop/avatar/AvatarShopItem.h"

#include "ui/controls/EnhancedButton.h"
#include "ui/popup/BasePopup.h"
#include "ui/widgets/TabGroup.h"

#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "webservice/core/Response.h"
#include "webservice/meta/avatar/AvatarManager.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Gui {
class Image;
class RichTextLabel;
}
namespace Com::Ombrix::View::Component {
class MessageCount;
}

namespace Com::Ombrix::View::Popup::Avatar {

// The avatar dress-up shop: the layered preview, the categories and sub-categories as two rows of
// tabs, a page of eight shop items with page buttons, sorting, the gender switch, the skin colour,
// the cart and the save and reset buttons. Trying items on stays in the popup until the player
// saves, buys, switches gender or changes the skin colour.
class AvatarShopPopup : public BasePopup {
public:
    using AvatarOrderBy = WebService::Avatar::AvatarManager::AvatarOrderBy;
    static constexpr int NUMBER_AVATAR_ITEM = 8;

    PopupName Name() const override { return PopupName::AvatarShop; }

    int OrderByIndex() const { return _orderByIndex; }
    void SetOrderByIndex(int index);

    int CurrentPage() const { return _currentPage; }
    int TotalAvatar() const { return _totalAvatar; }
    int CurrentCategoryId() const { return _currentCategoryId; }
    AvatarOrderBy CurrentOrderBy() const { return _currentOrderBy; }
    const std::vector<std::shared_ptr<WebService::Avatar::BaseAvatarItem>>& EquippedItems() const { return _equippedItems; }
    const AvatarCartList& CartItems() const { return _avatarCartItems; }
    const std::vector<Engine::Ref<AvatarShopItem>>& ShopItems() const { return _avatarShopItems; }
    bool IsChangeGender() const { return _isChangeGender; }

    Engine::Prefab BaseTabElement;
    Engine::Ref<::Com::Ombrix::View::Component::Tab::TabGroup> TabGroup;
    Engine::Prefab BaseSubTabElement;
    Engine::Ref<::Com::Ombrix::View::Component::Tab::TabGroup> SubTabGroup;
    Engine::Ref<Avatar::AvatarEditor> AvatarEditor;
    Engine::Ref<Engine::Transform> Container;
    Engine::Prefab BaseAvatarShopItem;
    Engine::Ref<Engine::Gui::RichTextLabel> PageNumber;
    Engine::Ref<EnhancedButton> StartPageButton;
    Engine::Ref<EnhancedButton> PrevPageButton;
    Engine::Ref<EnhancedButton> NextPageButton;
    Engine::Ref<EnhancedButton> EndPageButton;
    Engine::Ref<EnhancedButton> AcceptButton;
    Engine::Ref<EnhancedButton> CartButton;
    Engine::Ref<::Com::Ombrix::View::Component::MessageCount> CartCount;
    Engine::Ref<AvatarColorBox> ColorBox;
    Engine::Ref<AvatarCartBox> CartBox;
    Engine::Ref<EnhancedButton> SexButton;
    Engine::Ref<Engine::GameObject> MaleIcon;
    Engine::Ref<Engine::GameObject> FemaleIcon;
    Engine::Ref<EnhancedButton> SkinColorButton;
    Engine::Ref<Engine::Gui::Image> SkinColor;
    Engine::Ref<EnhancedButton> ResetButton;
    Engine::Ref<Engine::Gui::RichTextLabel> SortLabel;
    Engine::Ref<EnhancedButton> SortButton;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnShow() override;
    void OnHideComplete() override;

private:
    using ClickArgs = EnhancedButton::PointerEventDataEventArgs;

    void UpdateSex(int gender);
    void InitDataAvatarShop();
    ::Com::Ombrix::View::Component::Tab::TabElement* CreateTabElement(const WebService::Avatar::AvatarCategory& category, bool isSub);
    void OnRetrievedBoughtItems(const WebService::Response& response);
    void AddBoughtItem(const std::vector<std::shared_ptr<WebService::Avatar::AvatarBoughtItem>>& items);
    void TabGroupChangeHandler(const void* sender, const Base::EventArgs& e);
    void LoadSubAvatarCategories(const WebService::Avatar::AvatarCategory& category);
    void LoadAvatarItems(int categoryId, int page);
    void DeactiveShopItems();
    void UpdateButtons();
    int PageCount() const;
    void UpdateSelectionStateAvatar();
    void AddAvatar(const std::shared_ptr<WebService::Avatar::AvatarItem>& item);
    void AddCart(const std::shared_ptr<WebService::Avatar::AvatarItem>& item);
    void RemoveSelectedItem(int categoryId);
    void RemoveAvatar(const std::shared_ptr<WebService::Avatar::AvatarItem>& item);
    void ResetCategory(int categoryId);
    void RemoveAllAvatarSelection();
    void ResetCartButton();
    void UpdateCartButton();
    void Reset();
    void RemoveGrid();
    void CloseColorBox();

    void OnSelectAvatarHandler(AvatarShopItem& item);
    void OnDeselectAvatarHandler(AvatarShopItem& item);
    void OnOpenAvatarColorHandler(AvatarShopItem& item);

    void OnClickPagingButtonHandler(const void* sender, const ClickArgs& e);
    void OnClickAcceptButtonHandler(const void* sender, const ClickArgs& e);
    void OnClickCartButtonHandler(const void* sender, const ClickArgs& e);
    void OnClickSexButtonHandler(const void* sender, const ClickArgs& e);
    void OnClickResetButtonHandler(const void* sender, const ClickArgs& e);
    void OnClickSortButtonHandler(const void* sender, const ClickArgs& e);
    void OnClickSkinColorButtonHandler(const void* sender, const ClickArgs& e);
    void OnDeleteCartItemHandler(const void* sender, const CartItemArgs& e);
    void OnBuyItems(const void* sender, const WebService::Avatar::BoughtArgs& e);

    void OnUpdateGenderHandler(const void* sender, const int& gender) { UpdateSex(gender); }
    void OnChangeSkinColor(const void* sender, const std::string& color);
    void OnChangeCategoryColor(const void* sender, const WebService::Avatar::ChangeCategoryColorArgs& e);
    void OnUpdateCategories(const void* sender, const Base::EventArgs& e) { InitDataAvatarShop(); }
    void OnLoadAvatarItems(const void* sender, const WebService::Avatar::LoadAvatarItemsArgs& e);
    void OnAvatarBuilt(const void* sender, const Base::EventArgs& e);
    void OnAvatarBuildFailed(const void* sender, const Base::EventArgs& e);
    void OnAvatarLoaded(const void* sender, const WebService::Avatar::AvatarAccountLoadedArgs& e);

    std::vector<Engine::Ref<AvatarShopItem>> _avatarShopItems;
    std::vector<std::shared_ptr<WebService::Avatar::BaseAvatarItem>> _equippedItems;
    AvatarCartList _avatarCartItems;
    int _currentPage = -1;
    int _totalAvatar = -1;
    int _currentCategoryId = 0;
    bool _isChangeGender = false;
    AvatarOrderBy _currentOrderBy = AvatarOrderBy::New;
    static constexpr std::array<AvatarOrderBy, 3> _arrayOrderBy{AvatarOrderBy::New, AvatarOrderBy::Bought,
                                                                 AvatarOrderBy::Price};
    static constexpr std::array<const char*, 3> _arrayLanguageKeyOrderBy{
        "AVATAR_SHOP_SORT_NEW", "AVATAR_SHOP_SORT_BOUGHT", "AVATAR_SHOP_SORT_PRICE"};
    int _orderByIndex = 0;
    std::weak_ptr<WebService::Avatar::AvatarManager> _subscribed;
    // Bumped on every reset, so an owned-items answer asked for before it is dropped.
    int _generation = 0;
};

} // namespace Com::Ombrix::View::Popup::Avatar
