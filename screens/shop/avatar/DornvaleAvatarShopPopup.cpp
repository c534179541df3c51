#include "screens/shop/avatar/DornvaleAvatarShopPopup.h"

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
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Camera.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/text/RichTextLabel.h"
#include "webservice/credit/CreditManager.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace Com::Ombrix::Dornvale::View::Popup::League {

namespace {

namespace WS = ::Com::Ombrix::WebService;
namespace UiView = ::Com::Ombrix::View;
using ::Com::Ombrix::View::EnhancedButton;
using ::Com::Ombrix::View::PopupManager;
using ::Com::Ombrix::View::PopupName;
using ::Com::Ombrix::View::Popup::Avatar::AvatarShopModule;
using ::Com::Ombrix::View::Popup::Avatar::Avatars;
namespace Helper = ::Com::Ombrix::Helper;
namespace Language = ::Com::Ombrix::Language;
namespace Storage = ::Com::Ombrix::Storage;

void ShowButton(const Engine::Ref<EnhancedButton>& button, bool shown) {
    if (button) button->GetGameObject()->SetActive(shown);
}
void Enable(const Engine::Ref<EnhancedButton>& button, bool enabled) {
    if (button) button->SetIsEnable(enabled);
}

// The ids of a sold-out answer: whole numbers between commas; anything else is skipped.
std::vector<int> SoldOutIds(const std::string& text) {
    std::vector<int> ids;
    if (text.empty()) return ids;
    for (const std::string& piece : Base::Split(text, ',')) {
        const auto id = ::Com::Ombrix::Utils::Detail::ParseInt64(piece);
        if (id && *id >= std::numeric_limits<int>::min() && *id <= std::numeric_limits<int>::max())
            ids.push_back(static_cast<int>(*id));
    }
    return ids;
}

} // namespace

void DornvaleAvatarShopPopup::SetOrderByIndex(int index) {
    const int count = static_cast<int>(_arrayOrderBy.size());
    if (index < 0) index = count - 1;
    else if (index >= count) index = 0;
    _orderByIndex = index;
    _currentOrderBy = _arrayOrderBy[static_cast<std::size_t>(index)];
    Storage::StorageManager::Save(Storage::StorageKey::SortAvatar, index);
}

std::vector<DornvaleAvatarShopPopup::ItemPtr> DornvaleAvatarShopPopup::GetAllEquippedItem() const {
    std::vector<ItemPtr> items;
    items.reserve(_equippedItemsByCategory.Count());
    for (const auto& [categoryId, item] : _equippedItemsByCategory)
        if (item) items.push_back(item);
    return items;
}

void DornvaleAvatarShopPopup::OnInit() {
    BasePopup::OnInit();
    if (AcceptButton) AcceptButton->ClickHandler.Add(this, &DornvaleAvatarShopPopup::OnClickAcceptButtonHandler);
    if (CartButton) CartButton->ClickHandler.Add(this, &DornvaleAvatarShopPopup::OnClickCartButtonHandler);
    if (SexButton) SexButton->ClickHandler.Add(this, &DornvaleAvatarShopPopup::OnClickSexButtonHandler);
    if (ResetButton) ResetButton->ClickHandler.Add(this, &DornvaleAvatarShopPopup::OnClickResetButtonHandler);
    if (SkinColorButton) SkinColorButton->ClickHandler.Add(this, &DornvaleAvatarShopPopup::OnClickSkinColorButtonHandler);
    if (TabGroup) TabGroup->ChangeHandler.Add(this, &DornvaleAvatarShopPopup::TabGroupChangeHandler);
    if (SubTabGroup) SubTabGroup->ChangeHandler.Add(this, &DornvaleAvatarShopPopup::TabGroupChangeHandler);
    if (CartBox) {
        CartBox->DeleteItemHandler.Add(this, &DornvaleAvatarShopPopup::OnDeleteCartItemHandler);
        CartBox->BuyItemHandler.Add(this, &DornvaleAvatarShopPopup::OnBuyItems);
    }
    if (_sortList) _sortList->OnSelectHandler.Add(this, &DornvaleAvatarShopPopup::OnSelectSort);
}

void DornvaleAvatarShopPopup::OnAddEvent() {
    if (const auto avatars = Avatars()) {
        avatars->UpdateGenderHandler.Add(this, &DornvaleAvatarShopPopup::OnUpdateGenderHandler);
        avatars->ChangeSkinColorHandler.Add(this, &DornvaleAvatarShopPopup::OnChangeSkinColor);
        avatars->ChangeCategoryColorHandler.Add(this, &DornvaleAvatarShopPopup::OnChangeCategoryColor);
        avatars->UpdateCategoriesHandler.Add(this, &DornvaleAvatarShopPopup::OnUpdateCategories);
        avatars->LoadAvatarItemsHandler.Add(this, &DornvaleAvatarShopPopup::OnLoadAvatarItems);
        avatars->AvatarBuiltHandler.Add(this, &DornvaleAvatarShopPopup::OnAvatarBuilt);
        avatars->AvatarBuildFailedHandler.Add(this, &DornvaleAvatarShopPopup::OnAvatarBuildFailed);
        _subscribedAvatars = avatars;
    }
    if (const auto credit = AvatarShopModule<WS::Credit::CreditManager>()) {
        credit->UpdateCreditHandler.Add(this, &DornvaleAvatarShopPopup::OnCreditUpdated);
        _subscribedCredit = credit;
    }
}

void DornvaleAvatarShopPopup::OnRemoveEvent() {
    if (const auto avatars = _subscribedAvatars.lock()) {
        avatars->UpdateGenderHandler.Remove(this, &DornvaleAvatarShopPopup::OnUpdateGenderHandler);
        avatars->ChangeSkinColorHandler.Remove(this, &DornvaleAvatarShopPopup::OnChangeSkinColor);
        avatars->ChangeCategoryColorHandler.Remove(this, &DornvaleAvatarShopPopup::OnChangeCategoryColor);
        avatars->UpdateCategoriesHandler.Remove(this, &DornvaleAvatarShopPopup::OnUpdateCategories);
        avatars->LoadAvatarItemsHandler.Remove(this, &DornvaleAvatarShopPopup::OnLoadAvatarItems);
        avatars->AvatarBuiltHandler.Remove(this, &DornvaleAvatarShopPopup::OnAvatarBuilt);
        avatars->AvatarBuildFailedHandler.Remove(this, &DornvaleAvatarShopPopup::OnAvatarBuildFailed);
    }
    _subscribedAvatars.reset();
    if (const auto credit = _subscribedCredit.lock())
        credit->UpdateCreditHandler.Remove(this, &DornvaleAvatarShopPopup::OnCreditUpdated);
    _subscribedCredit.reset();
}

void DornvaleAvatarShopPopup::OnShow() {
    BasePopup::OnShow();
    Helper::AnalyticsHelper::Instance().TrackAvatarOpenScreen();
    SetOrderByIndex(Storage::StorageManager::LoadInt(Storage::StorageKey::SortAvatar, 0));
    ShowButton(SkinColorButton, false);
    ShowButton(ResetButton, false);
    if (CartBox) CartBox->Deactive(true);
    CloseColorBox();
    ResetCartButton();
    UpdateChip();
    Enable(AcceptButton, false);
    Enable(SexButton, false);
    _updatedGender = true;
}

void DornvaleAvatarShopPopup::OnShowComplete() {
    const auto avatars = Avatars();
    UpdateSex(avatars ? avatars->Gender() : 0);
    AlignGridCamera();
    InitDataAvatarShop();
    InitSortList();
    if (_sortList) _sortList->SetDefault(0);
}

void DornvaleAvatarShopPopup::OnHideComplete() {
    BasePopup::OnHideComplete();
    Reset();
    if (const auto avatars = Avatars()) avatars->ResetGender();
}

void DornvaleAvatarShopPopup::Update() {
    if (!_gridCamera) return;
    const auto* camera = _gridCamera.Get();
    // The screen changed size: the grid's camera follows it.
    if (camera->OrthographicSize() * 2 != static_cast<float>(Engine::Screen::Height())) AlignGridCamera();
}

void DornvaleAvatarShopPopup::AlignGridCamera() {
    if (!_lazyloadView) return;
    const auto* canvas = GetComponentInParent<Engine::Gui::Canvas>();
    const Engine::Gui::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    if (Engine::Gui::Camera* camera = root ? root->EventCamera() : nullptr) {
        _lazyloadView->_camera = camera;
        return;
    }
    Engine::Gui::Camera* camera = _gridCamera.Get();
    if (!camera) return;
    // An overlay canvas lies on the screen pixel for unit: a camera centred on it, one unit a pixel,
    // sees the world as the screen shows it.
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    camera->GetTransform()->SetPosition({width / 2, height / 2, -100});
    camera->GetTransform()->SetRotation(Engine::Quaternion::Identity());
    camera->SetOrthographicSize(height / 2);
    _lazyloadView->_camera = camera;
}

void DornvaleAvatarShopPopup::UpdateSex(int gender) {
    if (MaleIcon) MaleIcon->SetActive(gender == 1);
    if (FemaleIcon) FemaleIcon->SetActive(gender == 0);
}

void DornvaleAvatarShopPopup::UpdateChip() {
    if (!_chipText) return;
    const auto credit = AvatarShopModule<WS::Credit::CreditManager>();
    _chipText->SetText(std::to_string(credit ? credit->Chip() : 0));
}

void DornvaleAvatarShopPopup::InitDataAvatarShop() {
    // A categories answer while the tabs stand replaces them rather than adding to them.
    if (TabGroup) TabGroup->RemoveAll();
    if (SubTabGroup) SubTabGroup->RemoveAll();
    const auto avatars = Avatars();
    if (!avatars) return;
    for (const auto& category : avatars->ListAvatarCategories)
        if (category.IsShown && TabGroup)
            if (auto* tab = CreateTabElement(category, false)) TabGroup->AddTab(tab);
    const int generation = _generation;
    Engine::Ref<DornvaleAvatarShopPopup> self(this);
    avatars->LoadAvatarBoughtItems([self, generation](const WS::Response& response) {
        if (self && self->_generation == generation) self->OnRetrievedBoughtItems(response);
    });
}

void DornvaleAvatarShopPopup::InitSortList() {
    if (!_sortList) return;
    std::vector<UiView::EnhancedDropdown::DropdownValue> values;
    for (std::size_t i = 0; i < _arrayLanguageKeyOrderBy.size(); ++i)
        values.push_back({UiView::ControlValue(static_cast<int>(i)), Language::Translate(_arrayLanguageKeyOrderBy[i])});
    _sortList->UpdateValue(std::move(values));
}

::Com::Ombrix::View::Component::Tab::TabElement* DornvaleAvatarShopPopup::CreateTabElement(
    const WS::Avatar::AvatarCategory& category, bool isSub) {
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
    if (auto* avatarTab = dynamic_cast<::Com::Ombrix::View::Popup::Avatar::AvatarTabElement*>(tab))
        avatarTab->UpdateData(category);
    return tab;
}

void DornvaleAvatarShopPopup::TabGroupChangeHandler(const void* sender, const Base::EventArgs&) {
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

void DornvaleAvatarShopPopup::LoadSubAvatarCategories(const WS::Avatar::AvatarCategory& category) {
    if (!SubTabGroup) return;
    SubTabGroup->RemoveAll();
    for (const auto& sub : category.SubCategory)
        if (sub.IsShown)
            if (auto* tab = CreateTabElement(sub, true)) SubTabGroup->AddTab(tab);
    SubTabGroup->SetIndex(0);
}

void DornvaleAvatarShopPopup::LoadAvatarItems(int categoryId, int page) {
    _currentCategoryId = categoryId;
    _currentPage = page;
    if (_scroll) _scroll->SetVerticalNormalizedPosition(1);
    DeactiveCurrentShowItem();
    if (const auto avatars = Avatars()) avatars->LoadAvatarItems(categoryId, _currentOrderBy);
}

void DornvaleAvatarShopPopup::DeactiveCurrentShowItem() {
    for (const auto& cell : _currentShowItems)
        if (cell && !cell->IsDestroyed()) cell->GetGameObject()->SetActive(false);
    _currentShowItems.clear();
}

void DornvaleAvatarShopPopup::OnLoadAvatarItems(const void*, const WS::Avatar::LoadAvatarItemsArgs& e) {
    // A late answer for a category left meanwhile would fill the grid under another tab.
    if (e.CategoryId != _currentCategoryId) return;
    CreateItem(e.CategoryId, e.Items);
    ResetToEquippedItem();
}

void DornvaleAvatarShopPopup::CreateItem(int categoryId, const std::vector<AvatarItemPtr>& avatarList) {
    // An answer not asked for by a tab adds to nothing: the grid shows this list alone.
    DeactiveCurrentShowItem();
    if (!avatarList.empty()) {
        if (avatarList.size() + _initItems.size() > static_cast<std::size_t>(MAX_LOAD_ITEM)) ClearLoadedItems();
        const auto avatars = Avatars();
        if (const WS::Avatar::AvatarCategory* known = avatars ? avatars->GetCategory(categoryId) : nullptr) {
            const WS::Avatar::AvatarCategory category = *known;
            for (const auto& item : avatarList) {
                // One cell an item, even when the list names it twice.
                if (!item || GetCurrentShowItem(item->Id)) continue;
                if (Cell* cell = CreateAvatarItem(item, category)) _currentShowItems.emplace_back(cell);
            }
        }
    }
    UpdateGridData();
}

DornvaleAvatarShopPopup::Cell* DornvaleAvatarShopPopup::CreateAvatarItem(const AvatarItemPtr& item,
                                                                         const WS::Avatar::AvatarCategory& category) {
    if (const auto cached = _initItems.find(item->Id); cached != _initItems.end()) {
        Cell* cell = cached->second.Get();
        if (cell && !cell->IsDestroyed()) {
            if (!cell->GetGameObject()->ActiveSelf()) cell->GetGameObject()->SetActive(true);
            cell->GetTransform()->SetAsLastSibling();
            return cell;
        }
        _initItems.erase(cached);
    }
    Engine::GameObject* object =
        Engine::Object::Instantiate(_baseShopItem, Container ? Container.Get() : GetTransform());
    Cell* cell = object ? object->GetComponent<Cell>() : nullptr;
    if (!cell) {
        if (object) Engine::Object::Destroy(object);
        return nullptr;
    }
    object->SetActive(true);
    Engine::Ref<DornvaleAvatarShopPopup> self(this);
    cell->UpdateData(
        item, category, [self](ShopItem& shopItem) { if (self) self->OnSelectAvatarHandler(shopItem); },
        [self](ShopItem& shopItem) { if (self) self->OnDeselectAvatarHandler(shopItem); },
        [self](ShopItem& shopItem) { if (self) self->OnOpenAvatarColorHandler(shopItem); });
    _initItems[item->Id] = cell;
    return cell;
}

void DornvaleAvatarShopPopup::UpdateGridData() {
    if (!_lazyloadView) return;
    AlignGridCamera();
    std::vector<Cell*> cells;
    cells.reserve(_currentShowItems.size());
    for (const auto& cell : _currentShowItems)
        if (cell) cells.push_back(cell.Get());
    _lazyloadView->UpdateGridData(cells);
}

void DornvaleAvatarShopPopup::ClearLoadedItems() {
    for (const auto& [id, cell] : _initItems)
        if (cell && !cell->IsDestroyed()) cell->Dispose();
    _initItems.clear();
}

void DornvaleAvatarShopPopup::ResetToEquippedItem() {
    for (const auto& [id, cell] : _initItems)
        if (cell && cell->AvatarItemData) cell->SetStatusAvatarSelection(false);
    for (const auto& [categoryId, item] : _equippedItemsByCategory) {
        if (!item) continue;
        const auto cached = _initItems.find(item->Id);
        if (cached != _initItems.end() && cached->second && cached->second->AvatarItemData)
            cached->second->SetStatusAvatarSelection(true);
    }
}

void DornvaleAvatarShopPopup::ForceReloadItem() {
    for (const auto& [id, cell] : _initItems)
        if (cell) cell->ForceReloadAvatar();
}

DornvaleAvatarShopPopup::Cell* DornvaleAvatarShopPopup::GetCurrentShowItem(int itemId) const {
    for (const auto& cell : _currentShowItems)
        if (cell && cell->AvatarItemData && cell->AvatarItemData->Id == itemId) return cell.Get();
    return nullptr;
}

void DornvaleAvatarShopPopup::OnRetrievedBoughtItems(const WS::Response& response) {
    const auto avatars = Avatars();
    if (!avatars) return;
    const bool ok = response.Code == WS::ResponseCode::Ok;
    if (ok) {
        AddBoughtItem(avatars->EquippedAvatars());
        if (SkinColor) SkinColor->SetColor(Helper::EngineHelper::HexToColor(avatars->CurrentSkinColors()));
        ShowButton(SkinColorButton, true);
        ShowButton(ResetButton, true);
        if (TabGroup) TabGroup->SetIndex(0);
        UpdateCartButton(false);
        ResetToEquippedItem();
        CloseColorBox();
    }
    _loadedBoughtAvatar = true;
    if (_updatedGender) {
        if (ok) avatars->Build(GetAllEquippedItem());
        Enable(AcceptButton, false);
        Enable(SexButton, true);
        _updatedGender = false;
    }
}

void DornvaleAvatarShopPopup::AddBoughtItem(const std::vector<std::shared_ptr<WS::Avatar::AvatarBoughtItem>>& items) {
    if (AvatarEditor) {
        AvatarEditor->Reset();
        AvatarEditor->AddItems(items);
    }
    for (const auto& item : items)
        if (item) AddEquipItem(item);
}

void DornvaleAvatarShopPopup::AddEquipItem(const ItemPtr& itemData) {
    if (!itemData) return;
    if (const ItemPtr* entry = _equippedItemsByCategory.Find(itemData->CategoryId); entry && *entry) {
        if (Cell* old = GetCurrentShowItem((*entry)->Id)) old->SetStatusAvatarSelection(false);
    }
    _equippedItemsByCategory.Set(itemData->CategoryId, itemData);
    if (Cell* cell = GetCurrentShowItem(itemData->Id)) cell->SetStatusAvatarSelection(true);
}

void DornvaleAvatarShopPopup::OnSelectAvatarHandler(ShopItem& item) {
    AddAvatar(item.AvatarItemData);
    UpdateCartButton(false);
}

void DornvaleAvatarShopPopup::AddAvatar(const AvatarItemPtr& item) {
    if (!item) return;
    Helper::AnalyticsHelper::Instance().TrackAvatarAddItem();
    RemoveEquippedCategoryItem(item->CategoryId);
    AddEquidItemToAllComponent(item);
    if (const auto avatars = Avatars()) avatars->ChangeDefaultAvatarLayer(item);
    CloseColorBox();
}

void DornvaleAvatarShopPopup::RemoveEquippedCategoryItem(int categoryId) {
    const ItemPtr* entry = _equippedItemsByCategory.Find(categoryId);
    if (!entry) return;
    const ItemPtr old = *entry;
    if (old) {
        if (Cell* cell = GetCurrentShowItem(old->Id)) cell->SetStatusAvatarSelection(false);
        RemoveCartEntry(old->Id);
    }
    _equippedItemsByCategory.Remove(categoryId);
}

void DornvaleAvatarShopPopup::AddEquidItemToAllComponent(const AvatarItemPtr& item) {
    AddEquipItem(item);
    if (AvatarEditor) AvatarEditor->AddItem(item);
    AddCart(item);
}

void DornvaleAvatarShopPopup::AddCart(const AvatarItemPtr& item) {
    const auto avatars = Avatars();
    if (avatars && avatars->HasBoughtItem(item->Id)) return;
    _avatarCartItems.push_back(item);
}

void DornvaleAvatarShopPopup::RemoveCartEntry(int itemId) {
    for (auto i = _avatarCartItems.size(); i-- > 0;) {
        if (_avatarCartItems[i] && _avatarCartItems[i]->Id == itemId) {
            _avatarCartItems.erase(_avatarCartItems.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void DornvaleAvatarShopPopup::OnDeselectAvatarHandler(ShopItem& item) {
    RemoveAvatar(item.AvatarItemData);
    UpdateCartButton(false);
}

void DornvaleAvatarShopPopup::OnDeleteCartItemHandler(const void*, const ::Com::Ombrix::View::Popup::Avatar::CartItemArgs& e) {
    RemoveAvatar(e.Item);
    UpdateCartButton(false);
}

void DornvaleAvatarShopPopup::RemoveAvatar(const AvatarItemPtr& item) {
    if (!item) return;
    RemoveEquipedItem(item);
    ResetCategory(item->CategoryId);
    CloseColorBox();
}

void DornvaleAvatarShopPopup::RemoveEquipedItem(const AvatarItemPtr& item) {
    if (const ItemPtr* entry = _equippedItemsByCategory.Find(item->CategoryId)) {
        if (*entry)
            if (Cell* cell = GetCurrentShowItem((*entry)->Id)) cell->SetStatusAvatarSelection(false);
        _equippedItemsByCategory.Remove(item->CategoryId);
    }
    RemoveCartEntry(item->Id);
}

void DornvaleAvatarShopPopup::ResetCategory(int categoryId) {
    const auto avatars = Avatars();
    const auto saved = avatars ? avatars->GetEquippedItemByCategoryId(categoryId) : nullptr;
    if (!saved) {
        if (AvatarEditor) AvatarEditor->RemoveItem(categoryId);
        return;
    }
    avatars->SetCategoryColor(categoryId, saved->CurrentColor());
    if (AvatarEditor) AvatarEditor->AddItem(saved);
    AddEquipItem(saved);
    avatars->ChangeDefaultAvatarLayer(saved);
}

void DornvaleAvatarShopPopup::ResetCartButton() {
    ShowButton(CartButton, false);
    ShowButton(AcceptButton, true);
    Enable(AcceptButton, false);
    Enable(ResetButton, false);
}

void DornvaleAvatarShopPopup::UpdateCartButton(bool checkBoughtAvatar) {
    const bool hasCart = !_avatarCartItems.empty();
    ShowButton(CartButton, hasCart);
    if (hasCart && CartCount) CartCount->SetNumberCount(static_cast<int>(_avatarCartItems.size()));
    ShowButton(AcceptButton, !hasCart);
    const auto avatars = Avatars();
    if (!avatars) return;
    // Until the owned items have answered, a save would not know the outfit it replaces.
    const bool waiting = checkBoughtAvatar && !_loadedBoughtAvatar;
    if (avatars->CheckChangeAvatar(GetAllEquippedItem())) {
        if (waiting) return;
        Enable(AcceptButton, true);
        Enable(ResetButton, true);
    } else if (!avatars->IsSkinColorChanged()) {
        Enable(AcceptButton, avatars->CheckChangeGender() && !waiting);
        Enable(ResetButton, false);
    } else {
        Enable(AcceptButton, true);
        Enable(ResetButton, true);
    }
}

void DornvaleAvatarShopPopup::CloseColorBox() {
    if (ColorBox) ColorBox->Deactive();
}

void DornvaleAvatarShopPopup::OnOpenAvatarColorHandler(ShopItem& item) {
    if (ColorBox && item.AvatarItemData) ColorBox->UpdateData(item, item.AvatarItemData->Colors);
}

void DornvaleAvatarShopPopup::OnClickSkinColorButtonHandler(const void*, const ClickArgs&) {
    const auto avatars = Avatars();
    if (!ColorBox || !avatars) return;
    Engine::Transform* at = SkinColor ? SkinColor->GetTransform() : SkinColorButton->GetTransform();
    ColorBox->UpdateData(avatars->SkinColors(), *at);
}

void DornvaleAvatarShopPopup::OnChangeCategoryColor(const void*, const WS::Avatar::ChangeCategoryColorArgs&) {
    UpdateCartButton(false);
}

void DornvaleAvatarShopPopup::OnChangeSkinColor(const void*, const std::string& color) {
    if (SkinColor) SkinColor->SetColor(Helper::EngineHelper::HexToColor(color));
    UpdateCartButton(false);
    ForceReloadItem();
    if (const auto avatars = Avatars()) avatars->Build(GetAllEquippedItem());
}

void DornvaleAvatarShopPopup::OnClickAcceptButtonHandler(const void*, const ClickArgs&) {
    if (const auto avatars = Avatars()) avatars->Build(GetAllEquippedItem());
    Enable(AcceptButton, false);
}

void DornvaleAvatarShopPopup::OnAvatarBuilt(const void*, const Base::EventArgs&) {
    UpdateCartButton(true);
    for (const auto& [id, cell] : _initItems) {
        if (!cell || !cell->AvatarItemData) continue;
        const ItemPtr* entry = _equippedItemsByCategory.Find(cell->AvatarItemData->CategoryId);
        cell->ActiveCloseButton(entry && *entry && (*entry)->Id == cell->AvatarItemData->Id);
    }
}

// A refused save leaves the change to save: the accept button comes back for it.
void DornvaleAvatarShopPopup::OnAvatarBuildFailed(const void*, const Base::EventArgs&) { UpdateCartButton(false); }

void DornvaleAvatarShopPopup::OnClickCartButtonHandler(const void*, const ClickArgs&) {
    Helper::AnalyticsHelper::Instance().TrackAvatarOpenCart();
    if (CartBox) CartBox->UpdateData(_avatarCartItems);
}

void DornvaleAvatarShopPopup::OnBuyItems(const void*, const WS::Avatar::BoughtArgs& e) {
    auto* popups = PopupManager::Instance();
    switch (e.Status) {
    case WS::Avatar::BoughtStatus::NotEnoughChip:
        if (popups) popups->ShowPopup(PopupName::NoMoney);
        break;
    case WS::Avatar::BoughtStatus::OutOfStock:
        if (popups) popups->ShowLocalizedErrorMessage("AVATAR_SHOP_OUT_OF_STOCK_CONTENT");
        for (const int id : SoldOutIds(e.Items)) {
            const auto entry = std::find_if(_avatarCartItems.begin(), _avatarCartItems.end(),
                                            [id](const auto& item) { return item && item->Id == id; });
            if (entry != _avatarCartItems.end()) (*entry)->SetOutOfStock(true);
            const auto cached = _initItems.find(id);
            if (cached != _initItems.end() && cached->second && cached->second->AvatarItemData)
                cached->second->SetStatusOutOfStock(*cached->second->AvatarItemData);
        }
        break;
    case WS::Avatar::BoughtStatus::Complete:
        _avatarCartItems.clear();
        if (const auto avatars = Avatars()) avatars->Build(GetAllEquippedItem());
        break;
    default:
        break;
    }
}

void DornvaleAvatarShopPopup::OnSelectSort(const void*, const UiView::EnhancedDropdown::DropdownValue& value) {
    const int* key = value.Key.As<int>();
    if (!key || *key == _orderByIndex) return;
    SetOrderByIndex(*key);
    if (const auto avatars = Avatars()) avatars->ClearCache();
    // Before a category is chosen there is nothing to show again.
    if (_currentPage >= 0) LoadAvatarItems(_currentCategoryId, _currentPage);
}

void DornvaleAvatarShopPopup::OnClickSortButtonHandler(const void*, const ClickArgs&) {
    SetOrderByIndex(_orderByIndex + 1);
    if (const auto avatars = Avatars()) avatars->ClearCache();
    if (_currentPage >= 0) LoadAvatarItems(_currentCategoryId, _currentPage);
}

void DornvaleAvatarShopPopup::OnClickSexButtonHandler(const void*, const ClickArgs&) {
    const auto avatars = Avatars();
    if (!avatars) return;
    Enable(SexButton, false);
    _loadedBoughtAvatar = false;
    avatars->SetGender(avatars->Gender() == 1 ? 0 : 1);
    Reset();
    _updatedGender = true;
}

void DornvaleAvatarShopPopup::OnClickResetButtonHandler(const void*, const ClickArgs&) {
    if (_equippedItemsByCategory.Count() == 0) return;
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    Engine::Ref<DornvaleAvatarShopPopup> self(this);
    const std::function<void(bool)> handler = [self](bool yes) {
        if (yes && self) self->RemoveAllAvatarSelection();
    };
    popups->ShowPopup(PopupName::Confirmation, Base::Table{{"message", Language::Translate("AVATAR_SHOP_RESET_BUTTON")},
                                                           {"yesText", Language::Translate("OK")},
                                                           {"noText", Language::Translate("CANCEL")},
                                                           {"handler", handler}});
}

void DornvaleAvatarShopPopup::RemoveAllAvatarSelection() {
    _avatarCartItems.clear();
    _equippedItemsByCategory.Clear();
    if (AvatarEditor) AvatarEditor->Reset();
    if (const auto avatars = Avatars()) {
        avatars->ResetAvatarColor();
        if (SkinColor) SkinColor->SetColor(Helper::EngineHelper::HexToColor(avatars->CurrentSkinColors()));
        AddBoughtItem(avatars->EquippedAvatars());
    }
    ResetToEquippedItem();
    UpdateCartButton(false);
    CloseColorBox();
}

void DornvaleAvatarShopPopup::Reset() {
    ++_generation;
    _avatarCartItems.clear();
    _equippedItemsByCategory.Clear();
    ClearLoadedItems();
    _currentShowItems.clear();
    if (TabGroup) TabGroup->RemoveAll();
    if (SubTabGroup) SubTabGroup->RemoveAll();
    if (AvatarEditor) AvatarEditor->Reset();
    if (_lazyloadView) _lazyloadView->Dispose();
}

} // namespace Com::Ombrix::Dornvale::View::Popup::League
