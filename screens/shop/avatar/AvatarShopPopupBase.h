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
}
namespace Com::Ombrix::View::Component {
class MessageCount;
}

namespace Com::Ombrix::View::Popup::Avatar {

// What both avatar shops share: the category rows, the preview, the colour box, the cart list, the
// sort order, the reset confirmation and the avatar module's events. Each shop keeps its own grid,
// its own working selection and what it does with the module's answers.
class AvatarShopPopupBase : public BasePopup {
public:
    using AvatarOrderBy = WebService::Avatar::AvatarManager::AvatarOrderBy;
    using ItemPtr = std::shared_ptr<WebService::Avatar::BaseAvatarItem>;
    using ClickArgs = EnhancedButton::PointerEventDataEventArgs;

    PopupName Name() const override { return PopupName::AvatarShop; }

    int OrderByIndex() const { return _orderByIndex; }
    virtual void SetOrderByIndex(int index);

    int CurrentPage() const { return _currentPage; }
    int CurrentCategoryId() const { return _currentCategoryId; }
    AvatarOrderBy CurrentOrderBy() const { return _currentOrderBy; }
    const AvatarCartList& CartItems() const { return _avatarCartItems; }

    // The sort button of a scene that has one: the next order.
    void OnClickSortButtonHandler(const void* sender, const ClickArgs& e);

    Engine::Prefab BaseTabElement;
    Engine::Ref<::Com::Ombrix::View::Component::Tab::TabGroup> TabGroup;
    Engine::Prefab BaseSubTabElement;
    Engine::Ref<::Com::Ombrix::View::Component::Tab::TabGroup> SubTabGroup;
    Engine::Ref<Avatar::AvatarEditor> AvatarEditor;
    Engine::Ref<Engine::Transform> Container;
    Engine::Ref<::Com::Ombrix::View::Component::MessageCount> CartCount;
    Engine::Ref<AvatarColorBox> ColorBox;
    Engine::Ref<Engine::GameObject> MaleIcon;
    Engine::Ref<Engine::GameObject> FemaleIcon;
    Engine::Ref<Engine::Gui::Image> SkinColor;
    Engine::Ref<EnhancedButton> SkinColorButton;
    Engine::Ref<EnhancedButton> ResetButton;
    Engine::Ref<EnhancedButton> SexButton;
    Engine::Ref<EnhancedButton> AcceptButton;
    Engine::Ref<EnhancedButton> CartButton;

protected:
    static void ShowButton(const Engine::Ref<EnhancedButton>& button, bool shown);
    static void Enable(const Engine::Ref<EnhancedButton>& button, bool enabled);

    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnShow() override;
    void OnHideComplete() override;

    // What each shop does its own way.
    virtual void UpdateSex(int gender);
    virtual void InitDataAvatarShop() = 0;
    virtual void LoadAvatarItems(int categoryId, int page) = 0;
    virtual void OnRetrievedBoughtItems(const WebService::Response& response) = 0;
    // Puts an item into the working selection.
    virtual void WearItem(const ItemPtr& item) = 0;
    virtual bool HasOutfit() const = 0;
    virtual void RemoveAllAvatarSelection() = 0;
    virtual void Reset() = 0;
    virtual void OnChangeSkinColor(const void* sender, const std::string& color) = 0;
    virtual void OnChangeCategoryColor(const void* sender, const WebService::Avatar::ChangeCategoryColorArgs& e) = 0;
    virtual void OnLoadAvatarItems(const void* sender, const WebService::Avatar::LoadAvatarItemsArgs& e) = 0;
    virtual void OnAvatarBuilt(const void* sender, const Base::EventArgs& e) = 0;
    virtual void OnAvatarBuildFailed(const void* sender, const Base::EventArgs& e) = 0;

    void RemoveTabs();
    // The category row from the module's tree, then the owned items, answered to this generation only.
    void LoadCategoriesAndOwnedItems(WebService::Avatar::AvatarManager& avatars, int generation);
    ::Com::Ombrix::View::Component::Tab::TabElement* CreateTabElement(const WebService::Avatar::AvatarCategory& category, bool isSub);
    void TabGroupChangeHandler(const void* sender, const Base::EventArgs& e);
    void LoadSubAvatarCategories(const WebService::Avatar::AvatarCategory& category);
    // The sort order changed: the category shown is fetched again in it.
    void ChangeOrder(int index);

    // The saved outfit on the preview and in the selection, its skin colour and the first category.
    void ShowOwnedOutfit(WebService::Avatar::AvatarManager& avatars);
    void AddBoughtItem(const std::vector<std::shared_ptr<WebService::Avatar::AvatarBoughtItem>>& items);
    void AddCart(const std::shared_ptr<WebService::Avatar::AvatarItem>& item);
    void ResetCategory(int categoryId);
    // The saved skin colour and the saved outfit on the preview again.
    void RestoreSavedOutfit();
    void ResetCartButton();
    // The cart button with its count while the cart holds something, else the accept button.
    void ShowCartOrAccept();
    void CloseColorBox();
    // Shows what a refused purchase means and marks the sold-out entries of the cart; gives their ids.
    std::vector<int> AnswerPurchase(const WebService::Avatar::BoughtArgs& e);

    void OnOpenAvatarColorHandler(AvatarShopItem& item);
    void OnClickSkinColorButtonHandler(const void* sender, const ClickArgs& e);
    void OnClickResetButtonHandler(const void* sender, const ClickArgs& e);

    AvatarOrderBy _currentOrderBy = AvatarOrderBy::New;
    static constexpr std::array<AvatarOrderBy, 3> _arrayOrderBy{AvatarOrderBy::New, AvatarOrderBy::Bought,
                                                                 AvatarOrderBy::Price};
    static constexpr std::array<const char*, 3> _arrayLanguageKeyOrderBy{
        "AVATAR_SHOP_SORT_NEW", "AVATAR_SHOP_SORT_BOUGHT", "AVATAR_SHOP_SORT_PRICE"};
    int _orderByIndex = 0;
    AvatarCartList _avatarCartItems;
    int _currentPage = -1;
    int _currentCategoryId = 0;
    std::weak_ptr<WebService::Avatar::AvatarManager> _subscribedAvatars;
    // Bumped on every reset, so an owned-items answer asked for before it is dropped.
    int _generation = 0;

private:
    void OnUpdateGenderHandler(const void* sender, const int& gender) { UpdateSex(gender); }
    void OnUpdateCategories(const void* sender, const Base::EventArgs& e) { InitDataAvatarShop(); }
};

} // namespace Com::Ombrix::View::Popup::Avatar
