/*
 * Carries the parts of the avatar shop that do not depend on how items are laid out or the outfit
 * is stored: module events, tabs, sorting, the saved outfit, the cart and purchase answers. A tap
 * on a category tab fills the sub-category row or loads the category's items, and a tap on a
 * sub-category loads its own. Results reach the derived popup through virtual calls such as
 * WearItem, LoadAvatarItems and OnRetrievedBoughtItems. _generation ties the owned-items answer to
 * the request that is still wanted, and _subscribedAvatars remembers which manager the handlers
 * were added to.
 */
#include "screens/shop/avatar/AvatarShopPopupBase.h"

#include "screens/shop/avatar/AvatarModules.h"

#include "ui/popup/PopupManager.h"
#include "ui/widgets/MessageCount.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/engine/EngineHelper.h"
#include "core/language/LanguageManager.h"
#include "core/storage/StorageKey.h"
#include "core/storage/StorageManager.h"
#include "core/utils/ParseInteger.h"
#include "platform/base/StringUtil.h"
#include "platform/base/Table.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace Com::Ombrix::View::Popup::Avatar {

namespace WS = ::Com::Ombrix::WebService;

namespace {

// The ids of a sold-out answer: whole numbers between commas; anything else is skipped.
std::vector<int> SoldOutIds(const std::string& text) {
    std::vector<int> ids;
    if (text.empty()) return ids;
    for (const std::string& piece : Base::Split(text, ',')) {
        // Parsed as 64 bits and then checked against int, so a number such as 3000000000 is
        // dropped rather than cut down to some other item's id.
        const auto id = ::Com::Ombrix::Utils::Detail::ParseInt64(piece);
        if (id && *id >= std::numeric_limits<int>::min() && *id <= std::numeric_limits<int>::max())
            ids.push_back(static_cast<int>(*id));
    }
    return ids;
}

} // namespace

// Switches the button's whole object on or off, while Enable below only sets the state of the
// button itself. Both accept an unset button.
void AvatarShopPopupBase::ShowButton(const Engine::Ref<EnhancedButton>& button, bool shown) {
    if (button) button->GetGameObject()->SetActive(shown);
}

void AvatarShopPopupBase::Enable(const Engine::Ref<EnhancedButton>& button, bool enabled) {
    if (button) button->SetIsEnable(enabled);
}

// Steps past either end wrap round: with 4 orders, index 4 becomes 0 and -1 becomes 3. It is not a
// modulo, so a far larger stored index also lands on 0.
void AvatarShopPopupBase::SetOrderByIndex(int index) {
    const int count = static_cast<int>(_arrayOrderBy.size());
    if (index < 0) index = count - 1;
    else if (index >= count) index = 0;
    _orderByIndex = index;
    _currentOrderBy = _arrayOrderBy[static_cast<std::size_t>(index)];
    // Saved on each call, so an out-of-range value loaded in OnShow is replaced by the wrapped
    // one.
    Storage::StorageManager::Save(Storage::StorageKey::SortAvatar, index);
}

void AvatarShopPopupBase::OnInit() {
    BasePopup::OnInit();
    if (ResetButton) ResetButton->ClickHandler.Add(this, &AvatarShopPopupBase::OnClickResetButtonHandler);
    if (SkinColorButton) SkinColorButton->ClickHandler.Add(this, &AvatarShopPopupBase::OnClickSkinColorButtonHandler);
    // Both rows use one handler, which looks at the sender to know which row changed.
    if (TabGroup) TabGroup->ChangeHandler.Add(this, &AvatarShopPopupBase::TabGroupChangeHandler);
    if (SubTabGroup) SubTabGroup->ChangeHandler.Add(this, &AvatarShopPopupBase::TabGroupChangeHandler);
}

void AvatarShopPopupBase::OnAddEvent() {
    const auto avatars = Avatars();
    if (!avatars) return;
    avatars->UpdateGenderHandler.Add(this, &AvatarShopPopupBase::OnUpdateGenderHandler);
    avatars->ChangeSkinColorHandler.Add(this, &AvatarShopPopupBase::OnChangeSkinColor);
    avatars->ChangeCategoryColorHandler.Add(this, &AvatarShopPopupBase::OnChangeCategoryColor);
    avatars->UpdateCategoriesHandler.Add(this, &AvatarShopPopupBase::OnUpdateCategories);
    avatars->LoadAvatarItemsHandler.Add(this, &AvatarShopPopupBase::OnLoadAvatarItems);
    avatars->AvatarBuiltHandler.Add(this, &AvatarShopPopupBase::OnAvatarBuilt);
    avatars->AvatarBuildFailedHandler.Add(this, &AvatarShopPopupBase::OnAvatarBuildFailed);
    // Remembered so that the handlers are later removed from this same manager, even if Avatars()
    // returns another one by then.
    _subscribedAvatars = avatars;
}

void AvatarShopPopupBase::OnRemoveEvent() {
    const auto avatars = _subscribedAvatars.lock();
    // Cleared straight away, so a second call finds nothing to remove. A manager that is already
    // gone fails the lock and needs no clean-up.
    _subscribedAvatars.reset();
    if (!avatars) return;
    avatars->UpdateGenderHandler.Remove(this, &AvatarShopPopupBase::OnUpdateGenderHandler);
    avatars->ChangeSkinColorHandler.Remove(this, &AvatarShopPopupBase::OnChangeSkinColor);
    avatars->ChangeCategoryColorHandler.Remove(this, &AvatarShopPopupBase::OnChangeCategoryColor);
    avatars->UpdateCategoriesHandler.Remove(this, &AvatarShopPopupBase::OnUpdateCategories);
    avatars->LoadAvatarItemsHandler.Remove(this, &AvatarShopPopupBase::OnLoadAvatarItems);
    avatars->AvatarBuiltHandler.Remove(this, &AvatarShopPopupBase::OnAvatarBuilt);
    avatars->AvatarBuildFailedHandler.Remove(this, &AvatarShopPopupBase::OnAvatarBuildFailed);
}

void AvatarShopPopupBase::OnShow() {
    BasePopup::OnShow();
    Helper::AnalyticsHelper::Instance().TrackAvatarOpenScreen();
    // Both buttons stay hidden until ShowOwnedOutfit runs, as there is no colour or outfit to act
    // on before that.
    ShowButton(SkinColorButton, false);
    ShowButton(ResetButton, false);
    // A virtual call, so a derived popup can update its sort label here too. The order is in place
    // before any items are asked for.
    SetOrderByIndex(Storage::StorageManager::LoadInt(Storage::StorageKey::SortAvatar, 0));
}

void AvatarShopPopupBase::OnHideComplete() {
    BasePopup::OnHideComplete();
    // Closing drops whatever was tried on but not saved, and the module's gender is reset
    // afterwards.
    Reset();
    if (const auto avatars = Avatars()) avatars->ResetGender();
}

void AvatarShopPopupBase::UpdateSex(int gender) {
    // A gender other than 0 or 1 shows neither icon.
    if (MaleIcon) MaleIcon->SetActive(gender == 1);
    if (FemaleIcon) FemaleIcon->SetActive(gender == 0);
}

void AvatarShopPopupBase::RemoveTabs() {
    if (TabGroup) TabGroup->RemoveAll();
    if (SubTabGroup) SubTabGroup->RemoveAll();
}

// Builds the category row, then asks for the owned items. The tabs come first because the answer
// leads to ShowOwnedOutfit, which selects tab 0.
void AvatarShopPopupBase::LoadCategoriesAndOwnedItems(WS::Avatar::AvatarManager& avatars, int generation) {
    for (const auto& category : avatars.ListAvatarCategories)
        if (category.IsShown && TabGroup)
            if (auto* tab = CreateTabElement(category, false)) TabGroup->AddTab(tab);
    Engine::Ref<AvatarShopPopupBase> self(this);
    avatars.LoadAvatarBoughtItems([self, generation](const WS::Response& response) {
        // If the request was made as generation 5 and the shop has since been reset to 6, the
        // answer is dropped.
        if (self && self->_generation == generation) self->OnRetrievedBoughtItems(response);
    });
}

::Com::Ombrix::View::Component::Tab::TabElement* AvatarShopPopupBase::CreateTabElement(
    const WS::Avatar::AvatarCategory& category, bool isSub) {
    // The new tab is created under the row it belongs to; without that row there is no tab, and
    // callers skip a null result.
    Engine::Transform* row = isSub ? (SubTabGroup ? SubTabGroup->GetTransform() : nullptr)
                                   : (TabGroup ? TabGroup->GetTransform() : nullptr);
    if (!row) return nullptr;
    Engine::GameObject* object = Engine::Object::Instantiate(isSub ? BaseSubTabElement : BaseTabElement, row);
    auto* tab = object ? object->GetComponent<::Com::Ombrix::View::Component::Tab::TabElement>() : nullptr;
    if (!tab) return nullptr;
    object->GetTransform()->SetLocalScale({1, 1, 1});
    if (tab->TabIcon) tab->TabIcon->SetEnabled(false);
    // TabGroupChangeHandler reads this value back with any_cast<int>, which needs exactly an int;
    // with another type a tap on the tab would do nothing.
    tab->SetValue(category.Id);
    object->SetActive(true);
    if (auto* avatarTab = dynamic_cast<AvatarTabElement*>(tab)) avatarTab->UpdateData(category);
    return tab;
}

// Turns the chosen tab into a category and loads it. A category with sub-categories loads no items
// itself: LoadSubAvatarCategories selects its first sub-tab, and that change comes back here as
// the sub-row's.
void AvatarShopPopupBase::TabGroupChangeHandler(const void* sender, const Base::EventArgs&) {
    const auto avatars = Avatars();
    if (!avatars) return;
    const bool categoryRow = TabGroup && sender == TabGroup.Get();
    const auto& group = categoryRow ? TabGroup : SubTabGroup;
    if (!group) return;
    const std::any* value = group->IndexValue();
    // No selected tab, a value of another type or an id the module does not know each end in a
    // null category, and the change is ignored.
    const int* id = value ? std::any_cast<int>(value) : nullptr;
    const WS::Avatar::AvatarCategory* category = id ? avatars->GetCategory(*id) : nullptr;
    if (!category) return;
    if (!categoryRow) {
        LoadAvatarItems(category->Id, 0);
        return;
    }
    // Both values are taken now because category points into the module's tree and may no longer
    // be valid after the next call.
    const int categoryId = category->Id;
    const bool hasSubCategories = !category->SubCategory.empty();
    // A copy: the sub-row's change may load the tree again.
    LoadSubAvatarCategories(WS::Avatar::AvatarCategory(*category));
    // The call above runs even without sub-categories, since it also clears the tabs of the
    // category chosen before.
    if (!hasSubCategories) LoadAvatarItems(categoryId, 0);
}

void AvatarShopPopupBase::LoadSubAvatarCategories(const WS::Avatar::AvatarCategory& category) {
    if (!SubTabGroup) return;
    SubTabGroup->RemoveAll();
    for (const auto& sub : category.SubCategory)
        if (sub.IsShown)
            if (auto* tab = CreateTabElement(sub, true)) SubTabGroup->AddTab(tab);
    SubTabGroup->SetIndex(0);
}

void AvatarShopPopupBase::ChangeOrder(int index) {
    SetOrderByIndex(index);
    // Must come before the reload, so that the page is not answered from lists kept in the old
    // order.
    if (const auto avatars = Avatars()) avatars->ClearCache();
    // Before a category is chosen there is nothing to show again.
    if (_currentPage >= 0) LoadAvatarItems(_currentCategoryId, _currentPage);
}

void AvatarShopPopupBase::OnClickSortButtonHandler(const void*, const ClickArgs&) { ChangeOrder(_orderByIndex + 1); }

void AvatarShopPopupBase::ShowOwnedOutfit(WS::Avatar::AvatarManager& avatars) {
    AddBoughtItem(avatars.EquippedAvatars());
    if (SkinColor) SkinColor->SetColor(Helper::EngineHelper::HexToColor(avatars.CurrentSkinColors()));
    ShowButton(SkinColorButton, true);
    ShowButton(ResetButton, true);
    // Selecting the tab comes last because it starts loading items, and the cells are marked by
    // comparing them with the outfit put on above.
    if (TabGroup) TabGroup->SetIndex(0);
}

// Replaces what the preview shows but only adds to the outfit through WearItem, so the caller must
// have emptied the outfit if it held anything.
void AvatarShopPopupBase::AddBoughtItem(const std::vector<std::shared_ptr<WS::Avatar::AvatarBoughtItem>>& items) {
    if (AvatarEditor) {
        AvatarEditor->Reset();
        AvatarEditor->AddItems(items);
    }
    for (const auto& item : items) WearItem(item);
}

// Owned items are worn without going into the cart. There is no check for duplicates here: the
// caller takes the category's old item out first. The item must not be null.
void AvatarShopPopupBase::AddCart(const std::shared_ptr<WS::Avatar::AvatarItem>& item) {
    const auto avatars = Avatars();
    if (avatars && avatars->HasBoughtItem(item->Id)) return;
    _avatarCartItems.push_back(item);
}

// Puts one category back to what is saved. With nothing saved the layer is taken off the preview;
// otherwise the saved colour, item and layer return and the item is worn again. The caller has
// already removed the tried-on item from the outfit.
void AvatarShopPopupBase::ResetCategory(int categoryId) {
    const auto avatars = Avatars();
    const auto saved = avatars ? avatars->GetEquippedItemByCategoryId(categoryId) : nullptr;
    // A missing module also gives a null item, so past this block avatars is known to be set.
    if (!saved) {
        if (AvatarEditor) AvatarEditor->RemoveItem(categoryId);
        return;
    }
    avatars->SetCategoryColor(categoryId, saved->CurrentColor());
    if (AvatarEditor) AvatarEditor->AddItem(saved);
    WearItem(saved);
    avatars->ChangeDefaultAvatarLayer(saved);
}

void AvatarShopPopupBase::RestoreSavedOutfit() {
    if (AvatarEditor) AvatarEditor->Reset();
    const auto avatars = Avatars();
    if (!avatars) return;
    // The colours are reset before the skin colour is read below, so the swatch shows the restored
    // colour and not the one being tried.
    avatars->ResetAvatarColor();
    if (SkinColor) SkinColor->SetColor(Helper::EngineHelper::HexToColor(avatars->CurrentSkinColors()));
    AddBoughtItem(avatars->EquippedAvatars());
}

// The state of a freshly opened shop: nothing is in the cart and nothing has changed, so accept is
// visible but off.
void AvatarShopPopupBase::ResetCartButton() {
    ShowButton(CartButton, false);
    ShowButton(AcceptButton, true);
    Enable(AcceptButton, false);
    Enable(ResetButton, false);
}

// Exactly one of the two buttons is wanted at a time: while unpaid items are in the cart the
// player is led to it, and saving is offered again once it is empty.
void AvatarShopPopupBase::ShowCartOrAccept() {
    const bool hasCart = !_avatarCartItems.empty();
    ShowButton(CartButton, hasCart);
    if (hasCart && CartCount) CartCount->SetNumberCount(static_cast<int>(_avatarCartItems.size()));
    ShowButton(AcceptButton, !hasCart);
}

void AvatarShopPopupBase::CloseColorBox() {
    if (ColorBox) ColorBox->Deactive();
}

// Shows the player why a purchase failed and returns the sold-out ids so that the derived popup
// can relabel its cells. Other results, a completed purchase included, return an empty list.
std::vector<int> AvatarShopPopupBase::AnswerPurchase(const WS::Avatar::BoughtArgs& e) {
    auto* popups = PopupManager::Instance();
    if (e.Status == WS::Avatar::BoughtStatus::NotEnoughChip) {
        if (popups) popups->ShowPopup(PopupName::NoMoney);
        return {};
    }
    if (e.Status != WS::Avatar::BoughtStatus::OutOfStock) return {};
    if (popups) popups->ShowLocalizedErrorMessage("AVATAR_SHOP_OUT_OF_STOCK_CONTENT");
    std::vector<int> ids = SoldOutIds(e.Items);
    // The ids are returned even when they are not in the cart: for "7,9" with only 9 in the cart,
    // 9 is flagged there and both come back.
    for (const int id : ids) {
        const auto entry = std::find_if(_avatarCartItems.begin(), _avatarCartItems.end(),
                                        [id](const auto& item) { return item && item->Id == id; });
        if (entry != _avatarCartItems.end()) (*entry)->SetOutOfStock(true);
    }
    return ids;
}

void AvatarShopPopupBase::OnOpenAvatarColorHandler(AvatarShopItem& item) {
    if (ColorBox && item.AvatarItemData) ColorBox->UpdateData(item, item.AvatarItemData->Colors);
}

void AvatarShopPopupBase::OnClickSkinColorButtonHandler(const void*, const ClickArgs&) {
    const auto avatars = Avatars();
    if (!ColorBox || !avatars) return;
    // The colour box opens at the swatch, or at the button itself when the popup has no swatch.
    Engine::Transform* at = SkinColor ? SkinColor->GetTransform() : SkinColorButton->GetTransform();
    ColorBox->UpdateData(avatars->SkinColors(), *at);
}

// Asks before throwing the outfit away; the work is done in RemoveAllAvatarSelection after a yes.
// With no outfit there is nothing to confirm.
void AvatarShopPopupBase::OnClickResetButtonHandler(const void*, const ClickArgs&) {
    if (!HasOutfit()) return;
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    Engine::Ref<AvatarShopPopupBase> self(this);
    const std::function<void(bool)> handler = [self](bool yes) {
        // The answer comes later, so the reference to the popup is tested again at that moment.
        if (yes && self) self->RemoveAllAvatarSelection();
    };
    popups->ShowPopup(PopupName::Confirmation, Base::Table{{"message", Language::Translate("AVATAR_SHOP_RESET_BUTTON")},
                                                           {"yesText", Language::Translate("OK")},
                                                           {"noText", Language::Translate("CANCEL")},
                                                           {"handler", handler}});
}

} // namespace Com::Ombrix::View::Popup::Avatar
