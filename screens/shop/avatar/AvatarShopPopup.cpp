#include "screens/shop/avatar/AvatarShopPopup.h"

#include "screens/shop/avatar/AvatarModules.h"

#include "ui/popup/PopupManager.h"
#include "ui/widgets/MessageCount.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/engine/EngineHelper.h"
#include "core/language/LanguageManager.h"
#include "core/storage/StorageKey.h"
#include "core/storage/StorageManager.h"
#include "platform/base/Table.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/text/RichTextLabel.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace Com::Ombrix::View::Popup::Avatar {

namespace WS = ::Com::Ombrix::WebService;
using WS::Avatar::AvatarItem;
using WS::Avatar::BaseAvatarItem;

namespace {

void ShowButton(const Engine::Ref<EnhancedButton>& button, bool shown) {
    if (button) button->GetGameObject()->SetActive(shown);
}
void Enable(const Engine::Ref<EnhancedButton>& button, bool enabled) {
    if (button) button->SetIsEnable(enabled);
}

// The ids of a sold-out answer: whole numbers between commas; anything else is skipped.
std::vector<int> ParseIds(const std::string& text) {
    std::vector<int> ids;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string piece = text.substr(start, end - start);
        int id = 0;
        const auto [rest, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        if (!piece.empty() && error == std::errc() && rest == piece.data() + piece.size()) ids.push_back(id);
        start = end + 1;
    }
    return ids;
}

} // namespace

void AvatarShopPopup::SetOrderByIndex(int index) {
    const int count = static_cast<int>(_arrayOrderBy.size());
    if (index < 0) index = count - 1;
    else if (index >= count) index = 0;
    _orderByIndex = index;
    if (SortLabel) SortLabel->SetText(Language::Translate(_arrayLanguageKeyOrderBy[static_cast<std::size_t>(index)]));
    _currentOrderBy = _arrayOrderBy[static_cast<std::size_t>(index)];
    Storage::StorageManager::Save(Storage::StorageKey::SortAvatar, index);
}

void AvatarShopPopup::OnInit() {
    BasePopup::OnInit();
    for (const auto* button : {&StartPageButton, &PrevPageButton, &NextPageButton, &EndPageButton})
        if (*button) (*button)->ClickHandler.Add(this, &AvatarShopPopup::OnClickPagingButtonHandler);
    if (AcceptButton) AcceptButton->ClickHandler.Add(this, &AvatarShopPopup::OnClickAcceptButtonHandler);
    if (CartButton) CartButton->ClickHandler.Add(this, &AvatarShopPopup::OnClickCartButtonHandler);
    if (SexButton) SexButton->ClickHandler.Add(this, &AvatarShopPopup::OnClickSexButtonHandler);
    if (ResetButton) ResetButton->ClickHandler.Add(this, &AvatarShopPopup::OnClickResetButtonHandler);
    if (SortButton) SortButton->ClickHandler.Add(this, &AvatarShopPopup::OnClickSortButtonHandler);
    if (SkinColorButton) SkinColorButton->ClickHandler.Add(this, &AvatarShopPopup::OnClickSkinColorButtonHandler);
    if (TabGroup) TabGroup->ChangeHandler.Add(this, &AvatarShopPopup::TabGroupChangeHandler);
    if (SubTabGroup) SubTabGroup->ChangeHandler.Add(this, &AvatarShopPopup::TabGroupChangeHandler);
    if (CartBox) {
        CartBox->DeleteItemHandler.Add(this, &AvatarShopPopup::OnDeleteCartItemHandler);
        CartBox->BuyItemHandler.Add(this, &AvatarShopPopup::OnBuyItems);
    }
    if (PageNumber) PageNumber->SetText("1 / 1");
}

void AvatarShopPopup::OnAddEvent() {
    const auto avatars = Avatars();
    if (!avatars) return;
    avatars->UpdateGenderHandler.Add(this, &AvatarShopPopup::OnUpdateGenderHandler);
    avatars->ChangeSkinColorHandler.Add(this, &AvatarShopPopup::OnChangeSkinColor);
    avatars->ChangeCategoryColorHandler.Add(this, &AvatarShopPopup::OnChangeCategoryColor);
    avatars->UpdateCategoriesHandler.Add(this, &AvatarShopPopup::OnUpdateCategories);
    avatars->LoadAvatarItemsHandler.Add(this, &AvatarShopPopup::OnLoadAvatarItems);
    avatars->AvatarBuiltHandler.Add(this, &AvatarShopPopup::OnAvatarBuilt);
    avatars->AvatarBuildFailedHandler.Add(this, &AvatarShopPopup::OnAvatarBuildFailed);
    avatars->AvatarLoadedHandler.Add(this, &AvatarShopPopup::OnAvatarLoaded);
    _subscribed = avatars;
}

void AvatarShopPopup::OnRemoveEvent() {
    const auto avatars = _subscribed.lock();
    _subscribed.reset();
    if (!avatars) return;
    avatars->UpdateGenderHandler.Remove(this, &AvatarShopPopup::OnUpdateGenderHandler);
    avatars->ChangeSkinColorHandler.Remove(this, &AvatarShopPopup::OnChangeSkinColor);
    avatars->ChangeCategoryColorHandler.Remove(this, &AvatarShopPopup::OnChangeCategoryColor);
    avatars->UpdateCategoriesHandler.Remove(this, &AvatarShopPopup::OnUpdateCategories);
    avatars->LoadAvatarItemsHandler.Remove(this, &AvatarShopPopup::OnLoadAvatarItems);
    avatars->AvatarBuiltHandler.Remove(this, &AvatarShopPopup::OnAvatarBuilt);
    avatars->AvatarBuildFailedHandler.Remove(this, &AvatarShopPopup::OnAvatarBuildFailed);
    avatars->AvatarLoadedHandler.Remove(this, &AvatarShopPopup::OnAvatarLoaded);
}

void AvatarShopPopup::OnShow() {
    BasePopup::OnShow();
    Helper::AnalyticsHelper::Instance().TrackAvatarOpenScreen();
    ShowButton(SkinColorButton, false);
    ShowButton(ResetButton, false);
    SetOrderByIndex(Storage::StorageManager::LoadInt(Storage::StorageKey::SortAvatar, 0));
    const auto avatars = Avatars();
    UpdateSex(avatars ? avatars->Gender() : 0);
    InitDataAvatarShop();
    if (CartBox) CartBox->Deactive(true);
    CloseColorBox();
    ResetCartButton();
    UpdateButtons();
}

void AvatarShopPopup::OnHideComplete() {
    BasePopup::OnHideComplete();
    Reset();
    if (const auto avatars = Avatars()) avatars->ResetGender();
}

void AvatarShopPopup::UpdateSex(int gender) {
    Enable(SexButton, false);
    if (MaleIcon) MaleIcon->SetActive(gender == 1);
    if (FemaleIcon) FemaleIcon->SetActive(gender == 0);
}

void AvatarShopPopup::InitDataAvatarShop() {
    const auto avatars = Avatars();
    // A categories answer while the shop is already filled rebuilds it rather than adding to it.
    if (!_avatarShopItems.empty()) RemoveGrid();
    if (TabGroup) TabGroup->RemoveAll();
    if (SubTabGroup) SubTabGroup->RemoveAll();
    for (int i = 0; i < NUMBER_AVATAR_ITEM; ++i) {
        Engine::GameObject* object = Engine::Object::Instantiate(BaseAvatarShopItem, Container ? Container.Get() : GetTransform());
        auto* item = object ? object->GetComponent<AvatarShopItem>() : nullptr;
        if (!item) continue;
        object->GetTransform()->SetLocalScale({1, 1, 1});
        object->SetActive(true);
        item->Deactive();
        _avatarShopItems.emplace_back(item);
    }
    if (!avatars) return;
    for (const auto& category : avatars->ListAvatarCategories)
        if (category.IsShown && TabGroup)
            if (auto* tab = CreateTabElement(category, false)) TabGroup->AddTab(tab);
    const int generation = ++_generation;
    Engine::Ref<AvatarShopPopup> self(this);
    avatars->LoadAvatarBoughtItems([self, generation](const WS::Response& response) {
        if (self && self->_generation == generation) self->OnRetrievedBoughtItems(response);
    });
}

::Com::Ombrix::View::Component::Tab::TabElement* AvatarShopPopup::CreateTabElement(const WS::Avatar::AvatarCategory& category, bool isSub) {
    Engine::Transform* row = isSub ? (SubTabGroup ? SubTabGroup->GetTransform() : nullptr)
                                   : (TabGroup ? TabGroup->GetTransform() : nullptr);
    if (!row) return nullptr;
    Engine::GameObject* object = Engine::Object::Instantiate(isSub ? BaseSubTabElement : BaseTabElement, row);
    auto* tab = object ? object->GetComponent<::Com::Ombrix::View::Component::Tab::TabElement>() : nullptr;
    if (!tab) return nullptr;
    object->GetTransform()->SetLocalScale({1, 1, 1});
    if (tab->TabIcon) tab->TabIcon->SetEnabled(false);
    tab->SetValue(category.Id);
    object->SetActive(true);
    if (auto* avatarTab = dynamic_cast<AvatarTabElement*>(tab)) avatarTab->UpdateData(category);
    return tab;
}

void AvatarShopPopup::OnRetrievedBoughtItems(const WS::Response& response) {
    if (response.Code != WS::ResponseCode::Ok) {
        // Nothing will be built for a switch whose wardrobe did not load: let go of its loading.
        if (_isChangeGender) {
            _isChangeGender = false;
            if (auto* popups = PopupManager::Instance()) popups->HideLoading(PopupName::AvatarShop);
        }
        return;
    }
    const auto avatars = Avatars();
    if (!avatars) return;
    Enable(SexButton, true);
    AddBoughtItem(avatars->EquippedAvatars());
    if (SkinColor) SkinColor->SetColor(Helper::EngineHelper::HexToColor(avatars->CurrentSkinColors()));
    ShowButton(SkinColorButton, true);
    ShowButton(ResetButton, true);
    if (TabGroup) TabGroup->SetIndex(0);
    if (!_isChangeGender) {
        UpdateCartButton();
        UpdateSelectionStateAvatar();
    }
    CloseColorBox();
    if (_isChangeGender) avatars->Build(_equippedItems);
}

void AvatarShopPopup::AddBoughtItem(const std::vector<std::shared_ptr<WS::Avatar::AvatarBoughtItem>>& items) {
    if (AvatarEditor) {
        AvatarEditor->Reset();
        AvatarEditor->AddItems(items);
    }
    _equippedItems.insert(_equippedItems.end(), items.begin(), items.end());
}

void AvatarShopPopup::TabGroupChangeHandler(const void* sender, const Base::EventArgs&) {
    const auto avatars = Avatars();
    if (!avatars) return;
    const bool categoryRow = TabGroup && sender == TabGroup.Get();
    const auto& group = categoryRow ? TabGroup : SubTabGroup;
    if (!group) return;
    const std::any* value = group->IndexValue();
    const int* id = value ? std::any_cast<int>(value) : nullptr;
    const WS::Avatar::AvatarCategory* category = id ? avatars->GetCategory(*id) : nullptr;
    if (!category) return;
    if (!categoryRow) {
        LoadAvatarItems(category->Id, 0);
        return;
    }
    const int categoryId = category->Id;
    const bool hasSubCategories = !category->SubCategory.empty();
    // A copy: the sub-row's change may load the tree again.
    LoadSubAvatarCategories(WS::Avatar::AvatarCategory(*category));
    if (!hasSubCategories) LoadAvatarItems(categoryId, 0);
}

void AvatarShopPopup::LoadSubAvatarCategories(const WS::Avatar::AvatarCategory& category) {
    if (!SubTabGroup) return;
    SubTabGroup->RemoveAll();
    for (const auto& sub : category.SubCategory)
        if (sub.IsShown)
            if (auto* tab = CreateTabElement(sub, true)) SubTabGroup->AddTab(tab);
    SubTabGroup->SetIndex(0);
}

void AvatarShopPopup::LoadAvatarItems(int categoryId, int page) {
    if (page < 0) return;
    if (page * NUMBER_AVATAR_ITEM >= _totalAvatar && _totalAvatar > 0) return;
    _currentCategoryId = categoryId;
    _currentPage = page;
    DeactiveShopItems();
    if (const auto avatars = Avatars())
        avatars->LoadAvatarItems(categoryId, page * NUMBER_AVATAR_ITEM, NUMBER_AVATAR_ITEM, _currentOrderBy);
}

void AvatarShopPopup::DeactiveShopItems() {
    for (const auto& item : _avatarShopItems)
        if (item) item->Deactive();
}

int AvatarShopPopup::PageCount() const {
    if (_totalAvatar <= 0) return 0;
    return (_totalAvatar + NUMBER_AVATAR_ITEM - 1) / NUMBER_AVATAR_ITEM;
}

void AvatarShopPopup::OnLoadAvatarItems(const void*, const WS::Avatar::LoadAvatarItemsArgs& e) {
    // A late answer for a category left meanwhile would fill the grid under another tab.
    if (e.CategoryId != _currentCategoryId) return;
    _totalAvatar = e.Total;
    if (PageNumber)
        PageNumber->SetText(e.Total == 0 ? std::string("1 / 1")
                                         : std::to_string(_currentPage + 1) + " / " + std::to_string(PageCount()));
    UpdateButtons();
    if (e.Items.empty()) {
        DeactiveShopItems();
        return;
    }
    const auto avatars = Avatars();
    const WS::Avatar::AvatarCategory* category = avatars ? avatars->GetCategory(e.CategoryId) : nullptr;
    if (!category) return;
    // A fetched category answers with all its items: the page is cut from them.
    std::size_t first = 0;
    if (e.Items.size() > static_cast<std::size_t>(NUMBER_AVATAR_ITEM) && _currentPage > 0)
        first = std::min(e.Items.size(), static_cast<std::size_t>(_currentPage) * NUMBER_AVATAR_ITEM);
    const WS::Avatar::AvatarCategory shown = *category;
    Engine::Ref<AvatarShopPopup> self(this);
    for (std::size_t i = 0; i < _avatarShopItems.size(); ++i) {
        AvatarShopItem* cell = _avatarShopItems[i].Get();
        if (!cell) continue;
        if (first + i < e.Items.size()) {
            cell->UpdateData(
                e.Items[first + i], shown, [self](AvatarShopItem& item) { if (self) self->OnSelectAvatarHandler(item); },
                [self](AvatarShopItem& item) { if (self) self->OnDeselectAvatarHandler(item); },
                [self](AvatarShopItem& item) { if (self) self->OnOpenAvatarColorHandler(item); });
        } else {
            cell->Deactive();
        }
    }
    UpdateSelectionStateAvatar();
}

void AvatarShopPopup::UpdateButtons() {
    Enable(StartPageButton, _currentPage > 0);
    Enable(PrevPageButton, _currentPage > 0);
    const bool more = PageCount() > _currentPage + 1;
    Enable(NextPageButton, more);
    Enable(EndPageButton, more);
}

void AvatarShopPopup::OnClickPagingButtonHandler(const void* sender, const ClickArgs&) {
    int page = _currentPage;
    if (StartPageButton && sender == StartPageButton.Get()) page = 0;
    else if (PrevPageButton && sender == PrevPageButton.Get()) page = _currentPage - 1;
    else if (NextPageButton && sender == NextPageButton.Get()) page = _currentPage + 1;
    else if (EndPageButton && sender == EndPageButton.Get()) page = PageCount() - 1;
    LoadAvatarItems(_currentCategoryId, page);
}

void AvatarShopPopup::OnClickSortButtonHandler(const void*, const ClickArgs&) {
    SetOrderByIndex(_orderByIndex + 1);
    if (const auto avatars = Avatars()) avatars->ClearCache();
    LoadAvatarItems(_currentCategoryId, _currentPage);
}

void AvatarShopPopup::UpdateSelectionStateAvatar() {
    for (const auto& cell : _avatarShopItems) {
        if (!cell || !cell->AvatarItemData) continue;
        const int id = cell->AvatarItemData->Id;
        const bool worn = std::any_of(_equippedItems.begin(), _equippedItems.end(),
                                      [id](const auto& item) { return item && item->Id == id; });
        cell->SetStatusAvatarSelection(worn);
    }
}

void AvatarShopPopup::OnSelectAvatarHandler(AvatarShopItem& item) {
    AddAvatar(item.AvatarItemData);
    UpdateCartButton();
}

void AvatarShopPopup::AddAvatar(const std::shared_ptr<AvatarItem>& item) {
    if (!item) return;
    Helper::AnalyticsHelper::Instance().TrackAvatarAddItem();
    RemoveSelectedItem(item->CategoryId);
    if (AvatarEditor) AvatarEditor->AddItem(item);
    _equippedItems.push_back(item);
    if (const auto avatars = Avatars()) avatars->ChangeDefaultAvatarLayer(item);
    AddCart(item);
    UpdateSelectionStateAvatar();
    CloseColorBox();
}

void AvatarShopPopup::AddCart(const std::shared_ptr<AvatarItem>& item) {
    const auto avatars = Avatars();
    if (avatars && avatars->HasBoughtItem(item->Id)) return;
    _avatarCartItems.push_back(item);
}

void AvatarShopPopup::RemoveSelectedItem(int categoryId) {
    const auto found = std::find_if(_equippedItems.begin(), _equippedItems.end(),
                                    [categoryId](const auto& item) { return item && item->CategoryId == categoryId; });
    if (found == _equippedItems.end()) return;
    const auto shopItem = std::dynamic_pointer_cast<AvatarItem>(*found);
    for (auto i = _equippedItems.size(); i-- > 0;)
        if (_equippedItems[i] && _equippedItems[i]->CategoryId == categoryId)
            _equippedItems.erase(_equippedItems.begin() + static_cast<std::ptrdiff_t>(i));
    if (!shopItem) return;
    for (auto i = _avatarCartItems.size(); i-- > 0;) {
        if (_avatarCartItems[i] && _avatarCartItems[i]->Id == shopItem->Id) {
            _avatarCartItems.erase(_avatarCartItems.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

void AvatarShopPopup::OnDeselectAvatarHandler(AvatarShopItem& item) {
    RemoveAvatar(item.AvatarItemData);
    UpdateCartButton();
}

void AvatarShopPopup::OnDeleteCartItemHandler(const void*, const CartItemArgs& e) {
    RemoveAvatar(e.Item);
    UpdateCartButton();
}

void AvatarShopPopup::RemoveAvatar(const std::shared_ptr<AvatarItem>& item) {
    if (!item) return;
    RemoveSelectedItem(item->CategoryId);
    ResetCategory(item->CategoryId);
    UpdateSelectionStateAvatar();
    CloseColorBox();
}

void AvatarShopPopup::ResetCategory(int categoryId) {
    const auto avatars = Avatars();
    const auto saved = avatars ? avatars->GetEquippedItemByCategoryId(categoryId) : nullptr;
    if (!saved) {
        if (AvatarEditor) AvatarEditor->RemoveItem(categoryId);
        return;
    }
    avatars->SetCategoryColor(categoryId, saved->CurrentColor());
    if (AvatarEditor) AvatarEditor->AddItem(saved);
    _equippedItems.push_back(saved);
    avatars->ChangeDefaultAvatarLayer(saved);
}

void AvatarShopPopup::OnOpenAvatarColorHandler(AvatarShopItem& item) {
    if (ColorBox && item.AvatarItemData) ColorBox->UpdateData(item, item.AvatarItemData->Colors);
}

void AvatarShopPopup::OnClickSkinColorButtonHandler(const void*, const ClickArgs&) {
    const auto avatars = Avatars();
    if (!ColorBox || !avatars) return;
    Engine::Transform* at = SkinColor ? SkinColor->GetTransform() : SkinColorButton->GetTransform();
    ColorBox->UpdateData(avatars->SkinColors(), *at);
}

void AvatarShopPopup::OnChangeCategoryColor(const void*, const WS::Avatar::ChangeCategoryColorArgs&) { UpdateCartButton(); }

void AvatarShopPopup::OnChangeSkinColor(const void*, const std::string& color) {
    if (SkinColor) SkinColor->SetColor(Helper::EngineHelper::HexToColor(color));
    if (auto* popups = PopupManager::Instance()) popups->ShowLoading(PopupName::AvatarShop);
    _isChangeGender = true;
    if (const auto avatars = Avatars()) avatars->Build(_equippedItems);
}

void AvatarShopPopup::OnClickAcceptButtonHandler(const void*, const ClickArgs&) {
    if (const auto avatars = Avatars()) avatars->Build(_equippedItems);
}

void AvatarShopPopup::OnAvatarBuilt(const void*, const Base::EventArgs&) {
    UpdateCartButton();
    UpdateSelectionStateAvatar();
}

// A refused save of a gender switch or a skin colour: the shop stays usable, with the change still to save.
void AvatarShopPopup::OnAvatarBuildFailed(const void*, const Base::EventArgs&) {
    if (!_isChangeGender) return;
    _isChangeGender = false;
    if (auto* popups = PopupManager::Instance()) popups->HideLoading(PopupName::AvatarShop);
    Enable(SexButton, true);
    UpdateCartButton();
}

void AvatarShopPopup::OnAvatarLoaded(const void*, const WS::Avatar::AvatarAccountLoadedArgs&) {
    if (!_isChangeGender) return;
    _isChangeGender = false;
    if (auto* popups = PopupManager::Instance()) popups->HideLoading(PopupName::AvatarShop);
    Enable(SexButton, true);
}

void AvatarShopPopup::OnClickCartButtonHandler(const void*, const ClickArgs&) {
    Helper::AnalyticsHelper::Instance().TrackAvatarOpenCart();
    if (CartBox) CartBox->UpdateData(_avatarCartItems);
}

void AvatarShopPopup::OnBuyItems(const void*, const WS::Avatar::BoughtArgs& e) {
    auto* popups = PopupManager::Instance();
    switch (e.Status) {
    case WS::Avatar::BoughtStatus::NotEnoughChip:
        if (popups) popups->ShowPopup(PopupName::NoMoney);
        break;
    case WS::Avatar::BoughtStatus::OutOfStock:
        if (popups) popups->ShowLocalizedErrorMessage("AVATAR_SHOP_OUT_OF_STOCK_CONTENT");
        for (const int id : ParseIds(e.Items)) {
            const auto entry = std::find_if(_avatarCartItems.begin(), _avatarCartItems.end(),
                                            [id](const auto& item) { return item && item->Id == id; });
            if (entry != _avatarCartItems.end()) (*entry)->SetOutOfStock(true);
            for (const auto& cell : _avatarShopItems)
                if (cell && cell->AvatarItemData && cell->AvatarItemData->Id == id)
                    cell->SetStatusOutOfStock(*cell->AvatarItemData);
        }
        break;
    case WS::Avatar::BoughtStatus::Complete:
        _avatarCartItems.clear();
        if (const auto avatars = Avatars()) avatars->Build(_equippedItems);
        break;
    default:
        break;
    }
}

void AvatarShopPopup::OnClickSexButtonHandler(const void*, const ClickArgs&) {
    const auto avatars = Avatars();
    if (!avatars) return;
    avatars->SetGender(avatars->Gender() == 1 ? 0 : 1);
    Reset();
    if (auto* popups = PopupManager::Instance()) popups->ShowLoading(PopupName::AvatarShop);
    _isChangeGender = true;
    Enable(SexButton, false);
}

void AvatarShopPopup::OnClickResetButtonHandler(const void*, const ClickArgs&) {
    if (_equippedItems.empty()) return;
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    Engine::Ref<AvatarShopPopup> self(this);
    const std::function<void(bool)> handler = [self](bool yes) {
        if (yes && self) self->RemoveAllAvatarSelection();
    };
    popups->ShowPopup(PopupName::Confirmation, Base::Table{{"message", Language::Translate("AVATAR_SHOP_RESET_BUTTON")},
                                                           {"yesText", Language::Translate("OK")},
                                                           {"noText", Language::Translate("CANCEL")},
                                                           {"handler", handler}});
}

void AvatarShopPopup::RemoveAllAvatarSelection() {
    _avatarCartItems.clear();
    _equippedItems.clear();
    if (AvatarEditor) AvatarEditor->Reset();
    const auto avatars = Avatars();
    if (avatars) {
        avatars->ResetAvatarColor();
        if (SkinColor) SkinColor->SetColor(Helper::EngineHelper::HexToColor(avatars->CurrentSkinColors()));
        AddBoughtItem(avatars->EquippedAvatars());
    }
    UpdateSelectionStateAvatar();
    UpdateCartButton();
    CloseColorBox();
}

void AvatarShopPopup::ResetCartButton() {
    ShowButton(CartButton, false);
    ShowButton(AcceptButton, true);
    Enable(AcceptButton, false);
    Enable(ResetButton, false);
}

void AvatarShopPopup::UpdateCartButton() {
    const bool hasCart = !_avatarCartItems.empty();
    ShowButton(CartButton, hasCart);
    if (hasCart && CartCount) CartCount->SetNumberCount(static_cast<int>(_avatarCartItems.size()));
    ShowButton(AcceptButton, !hasCart);
    const auto avatars = Avatars();
    if (!avatars) return;
    const bool changed = avatars->CheckChangeAvatar(_equippedItems);
    const bool skin = avatars->IsSkinColorChanged();
    Enable(AcceptButton, changed || skin || avatars->CheckChangeGender());
    Enable(ResetButton, changed || skin);
}

void AvatarShopPopup::CloseColorBox() {
    if (ColorBox) ColorBox->Deactive();
}

void AvatarShopPopup::RemoveGrid() {
    for (const auto& cell : _avatarShopItems)
        if (cell) cell->Dispose();
    _avatarShopItems.clear();
}

void AvatarShopPopup::Reset() {
    ++_generation;
    // A switch whose build was refused must not save the outfit when the shop opens next.
    _isChangeGender = false;
    _avatarCartItems.clear();
    _equippedItems.clear();
    RemoveGrid();
    if (TabGroup) TabGroup->RemoveAll();
    if (SubTabGroup) SubTabGroup->RemoveAll();
    if (AvatarEditor) AvatarEditor->Reset();
}

} // namespace Com::Ombrix::View::Popup::Avatar
