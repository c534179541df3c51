/*
 * Runs the avatar shop: it loads items by category into cached grid cells and keeps the worn
 * outfit, the cart and the buttons in step. A tab's request ends in OnLoadAvatarItems, which fills
 * the grid and then restores the selection marks. Selecting or removing an item changes the worn
 * map and the cart together before the buttons are worked out again. Saves go through Build, and
 * their answers set the buttons once more. A change of gender resets this state and waits for the
 * owned items to answer.
 */
#include "screens/shop/avatar/DornvaleAvatarShopPopup.h"

#include "screens/shop/avatar/AvatarModules.h"

#include "ui/popup/PopupManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/engine/EngineHelper.h"
#include "core/language/LanguageManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Camera.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/text/RichTextLabel.h"
#include "webservice/credit/CreditManager.h"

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

} // namespace

// Builds a fresh list of the worn items from the per-category map, skipping null entries. Build
// and the change check both take this list, so what is compared is also what is saved.
std::vector<DornvaleAvatarShopPopup::ItemPtr> DornvaleAvatarShopPopup::GetAllEquippedItem() const {
    std::vector<ItemPtr> items;
    items.reserve(_equippedItemsByCategory.Count());
    for (const auto& [categoryId, item] : _equippedItemsByCategory)
        if (item) items.push_back(item);
    return items;
}

void DornvaleAvatarShopPopup::OnInit() {
    AvatarShopPopupBase::OnInit();
    if (AcceptButton) AcceptButton->ClickHandler.Add(this, &DornvaleAvatarShopPopup::OnClickAcceptButtonHandler);
    if (CartButton) CartButton->ClickHandler.Add(this, &DornvaleAvatarShopPopup::OnClickCartButtonHandler);
    if (SexButton) SexButton->ClickHandler.Add(this, &DornvaleAvatarShopPopup::OnClickSexButtonHandler);
    // The cart box shows this popup's own cart list, so deletions and purchases come back here to
    // change that list and the worn outfit with it.
    if (CartBox) {
        CartBox->DeleteItemHandler.Add(this, &DornvaleAvatarShopPopup::OnDeleteCartItemHandler);
        CartBox->BuyItemHandler.Add(this, &DornvaleAvatarShopPopup::OnBuyItems);
    }
    if (_sortList) _sortList->OnSelectHandler.Add(this, &DornvaleAvatarShopPopup::OnSelectSort);
}

void DornvaleAvatarShopPopup::OnAddEvent() {
    AvatarShopPopupBase::OnAddEvent();
    if (const auto credit = AvatarShopModule<WS::Credit::CreditManager>()) {
        credit->UpdateCreditHandler.Add(this, &DornvaleAvatarShopPopup::OnCreditUpdated);
        // Kept weakly so that OnRemoveEvent can unsubscribe from this very manager without keeping
        // it alive.
        _subscribedCredit = credit;
    }
}

void DornvaleAvatarShopPopup::OnRemoveEvent() {
    AvatarShopPopupBase::OnRemoveEvent();
    if (const auto credit = _subscribedCredit.lock())
        credit->UpdateCreditHandler.Remove(this, &DornvaleAvatarShopPopup::OnCreditUpdated);
    _subscribedCredit.reset();
}

void DornvaleAvatarShopPopup::OnShow() {
    AvatarShopPopupBase::OnShow();
    // Forced, so that a box left open by an earlier showing vanishes at once instead of animating.
    if (CartBox) CartBox->Deactive(true);
    CloseColorBox();
    ResetCartButton();
    UpdateChip();
    Enable(AcceptButton, false);
    Enable(SexButton, false);
    // Marks the outfit as needing a save: the first answer with the owned items then builds it and
    // enables the gender button, which stays disabled until then.
    _updatedGender = true;
}

void DornvaleAvatarShopPopup::OnShowComplete() {
    const auto avatars = Avatars();
    UpdateSex(avatars ? avatars->Gender() : 0);
    AlignGridCamera();
    InitDataAvatarShop();
    InitSortList();
    // The default is chosen after InitSortList, because the dropdown needs its values before one
    // can be selected.
    if (_sortList) _sortList->SetDefault(0);
}

void DornvaleAvatarShopPopup::Update() {
    if (!_gridCamera) return;
    const auto* camera = _gridCamera.Get();
    // The screen changed size: the grid's camera follows it.
    if (camera->OrthographicSize() * 2 != static_cast<float>(Engine::Screen::Height())) AlignGridCamera();
}

void DornvaleAvatarShopPopup::AlignGridCamera() {
    if (!_lazyloadView) return;
    // A root canvas with an event camera lends it to the grid. Otherwise the popup's own camera is
    // set to match the screen, and with neither the grid keeps the camera it had.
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
    // On a 1920 by 1080 screen the camera stands at (960, 540) with an orthographic size of 540.
    // That size is half the visible height, so 1080 units cover 1080 pixels.
    camera->GetTransform()->SetPosition({width / 2, height / 2, -100});
    camera->GetTransform()->SetRotation(Engine::Quaternion::Identity());
    camera->SetOrthographicSize(height / 2);
    _lazyloadView->_camera = camera;
}

void DornvaleAvatarShopPopup::UpdateChip() {
    if (!_chipText) return;
    const auto credit = AvatarShopModule<WS::Credit::CreditManager>();
    _chipText->SetText(std::to_string(credit ? credit->Chip() : 0));
}

void DornvaleAvatarShopPopup::InitDataAvatarShop() {
    // A categories answer while the tabs stand replaces them rather than adding to them.
    RemoveTabs();
    if (const auto avatars = Avatars()) LoadCategoriesAndOwnedItems(*avatars, _generation);
}

void DornvaleAvatarShopPopup::InitSortList() {
    if (!_sortList) return;
    std::vector<UiView::EnhancedDropdown::DropdownValue> values;
    // The index becomes the dropdown key, which OnSelectSort reads back as the order to change to.
    // The position in the key array therefore carries meaning.
    for (std::size_t i = 0; i < _arrayLanguageKeyOrderBy.size(); ++i)
        values.push_back({UiView::ControlValue(static_cast<int>(i)), Language::Translate(_arrayLanguageKeyOrderBy[i])});
    _sortList->UpdateValue(std::move(values));
}

void DornvaleAvatarShopPopup::LoadAvatarItems(int categoryId, int page) {
    // Set before the request, because OnLoadAvatarItems compares its answer with this category and
    // drops those that differ.
    _currentCategoryId = categoryId;
    _currentPage = page;
    if (_scroll) _scroll->SetVerticalNormalizedPosition(1);
    DeactiveCurrentShowItem();
    if (const auto avatars = Avatars()) avatars->LoadAvatarItems(categoryId, _currentOrderBy);
}

void DornvaleAvatarShopPopup::DeactiveCurrentShowItem() {
    // Hides the cells but leaves them in _initItems, so returning to the category can reuse them
    // without instantiating again.
    for (const auto& cell : _currentShowItems)
        if (cell && !cell->IsDestroyed()) cell->GetGameObject()->SetActive(false);
    _currentShowItems.clear();
}

void DornvaleAvatarShopPopup::OnLoadAvatarItems(const void*, const WS::Avatar::LoadAvatarItemsArgs& e) {
    // A late answer for a category left meanwhile would fill the grid under another tab.
    if (e.CategoryId != _currentCategoryId) return;
    CreateItem(e.CategoryId, e.Items);
    // Has to follow CreateItem, since the marks are put on cells that may have been created just
    // now.
    ResetToEquippedItem();
}

void DornvaleAvatarShopPopup::CreateItem(int categoryId, const std::vector<AvatarItemPtr>& avatarList) {
    // An answer not asked for by a tab adds to nothing: the grid shows this list alone.
    DeactiveCurrentShowItem();
    if (!avatarList.empty()) {
        // The sum counts an item twice if it is already cached, so the cache may be emptied early.
        // With a limit of 100, 80 cached cells and 30 incoming items give 110 and clear it, even
        // if some of the 30 are among the 80. The shown list was emptied above, so it holds none
        // of the disposed cells.
        if (avatarList.size() + _initItems.size() > static_cast<std::size_t>(MAX_LOAD_ITEM)) ClearLoadedItems();
        const auto avatars = Avatars();
        if (const WS::Avatar::AvatarCategory* known = avatars ? avatars->GetCategory(categoryId) : nullptr) {
            // A copy, so that the loop does not depend on the manager's storage while cells are
            // being set up.
            const WS::Avatar::AvatarCategory category = *known;
            for (const auto& item : avatarList) {
                // One cell an item, even when the list names it twice.
                if (!item || GetCurrentShowItem(item->Id)) continue;
                if (Cell* cell = CreateAvatarItem(item, category)) _currentShowItems.emplace_back(cell);
            }
        }
    }
    // Runs for an empty or unknown category too, so that the grid drops the cells it had.
    UpdateGridData();
}

DornvaleAvatarShopPopup::Cell* DornvaleAvatarShopPopup::CreateAvatarItem(const AvatarItemPtr& item,
                                                                         const WS::Avatar::AvatarCategory& category) {
    // Reuses the cached cell for this item id if its view still lives, without calling UpdateData
    // again. A cached cell that is gone is erased and replaced by a new one below.
    if (const auto cached = _initItems.find(item->Id); cached != _initItems.end()) {
        Cell* cell = cached->second.Get();
        if (cell && !cell->IsDestroyed()) {
            if (!cell->GetGameObject()->ActiveSelf()) cell->GetGameObject()->SetActive(true);
            // Moving a reused cell to the end puts the siblings in the order of the current list,
            // whatever order they were created in.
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
    // The handlers live in cells, so they check this reference before calling into the popup.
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
    // The grid gets plain pointers, while the references that tell whether a cell still exists
    // stay in _currentShowItems.
    for (const auto& cell : _currentShowItems)
        if (cell) cells.push_back(cell.Get());
    _lazyloadView->UpdateGridData(cells);
}

// Disposes the cached cells, including those on show. Callers have to empty _currentShowItems as
// well, before or right after this.
void DornvaleAvatarShopPopup::ClearLoadedItems() {
    for (const auto& [id, cell] : _initItems)
        if (cell && !cell->IsDestroyed()) cell->Dispose();
    _initItems.clear();
}

void DornvaleAvatarShopPopup::ResetToEquippedItem() {
    // Clears the marks on the cached cells first and then marks the worn ones, so an item replaced
    // in the meantime does not stay selected. Cells of other categories are covered too, since the
    // cache spans them.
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
    // Clears the loaded marks without starting downloads; a cell asks again when it next goes from
    // hidden to shown.
    for (const auto& [id, cell] : _initItems)
        if (cell) cell->ForceReloadAvatar();
}

// Searches the cells on show and not the whole cache, so a worn item of another category gives
// null. CreateItem also uses it to find duplicates while the list grows.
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
        // The owned outfit comes first, because the buttons and the selection marks that follow
        // are worked out from it.
        ShowOwnedOutfit(*avatars);
        UpdateCartButton(false);
        ResetToEquippedItem();
        CloseColorBox();
    }
    // A failed answer also ends the wait, and the gender button comes back below in both cases.
    _loadedBoughtAvatar = true;
    if (_updatedGender) {
        // After a showing or a change of gender the owned outfit is saved at once, so the accept
        // button is disabled again although UpdateCartButton may have enabled it.
        if (ok) avatars->Build(GetAllEquippedItem());
        Enable(AcceptButton, false);
        Enable(SexButton, true);
        _updatedGender = false;
    }
}

void DornvaleAvatarShopPopup::AddEquipItem(const ItemPtr& itemData) {
    if (!itemData) return;
    // The old item is unmarked while the map still names it; after Set there would be no way to
    // find its cell.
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
    // The category's old item leaves the map and the cart before the new one enters. Choosing one
    // unowned hat after another would otherwise leave both in the cart.
    RemoveEquippedCategoryItem(item->CategoryId);
    AddEquidItemToAllComponent(item);
    if (const auto avatars = Avatars()) avatars->ChangeDefaultAvatarLayer(item);
    CloseColorBox();
}

void DornvaleAvatarShopPopup::RemoveEquippedCategoryItem(int categoryId) {
    const ItemPtr* entry = _equippedItemsByCategory.Find(categoryId);
    if (!entry) return;
    // Copied because entry points into the map, and the item is still needed while marks and cart
    // change ahead of the removal.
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

void DornvaleAvatarShopPopup::RemoveCartEntry(int itemId) {
    // Walks from the end and removes one entry: for ids 7, 9, 7 and itemId 7 the last one goes,
    // leaving 7, 9. The test comes before the decrement takes effect, so an empty cart never
    // enters the loop.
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
    // The category is emptied before ResetCategory runs, so it does not find the removed item
    // still worn there.
    ResetCategory(item->CategoryId);
    CloseColorBox();
}

void DornvaleAvatarShopPopup::RemoveEquipedItem(const AvatarItemPtr& item) {
    // Clears whatever is worn in the item's category, while the cart loses the entry with this
    // exact id.
    if (const ItemPtr* entry = _equippedItemsByCategory.Find(item->CategoryId)) {
        if (*entry)
            if (Cell* cell = GetCurrentShowItem((*entry)->Id)) cell->SetStatusAvatarSelection(false);
        _equippedItemsByCategory.Remove(item->CategoryId);
    }
    RemoveCartEntry(item->Id);
}

void DornvaleAvatarShopPopup::UpdateCartButton(bool checkBoughtAvatar) {
    ShowCartOrAccept();
    const auto avatars = Avatars();
    if (!avatars) return;
    // Until the owned items have answered, a save would not know the outfit it replaces.
    const bool waiting = checkBoughtAvatar && !_loadedBoughtAvatar;
    // A changed outfit or skin colour enables both accept and reset. A change of gender alone can
    // be accepted but not reset. While the owned items are awaited, a changed outfit leaves both
    // buttons as they are.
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

void DornvaleAvatarShopPopup::OnChangeCategoryColor(const void*, const WS::Avatar::ChangeCategoryColorArgs&) {
    UpdateCartButton(false);
}

void DornvaleAvatarShopPopup::OnChangeSkinColor(const void*, const std::string& color) {
    if (SkinColor) SkinColor->SetColor(Helper::EngineHelper::HexToColor(color));
    UpdateCartButton(false);
    // The cells' loaded marks are cleared so that hidden ones fetch their thumbnail anew when
    // shown. Unlike a change of item, a change of skin colour is saved right away.
    ForceReloadItem();
    if (const auto avatars = Avatars()) avatars->Build(GetAllEquippedItem());
}

void DornvaleAvatarShopPopup::OnClickAcceptButtonHandler(const void*, const ClickArgs&) {
    if (const auto avatars = Avatars()) avatars->Build(GetAllEquippedItem());
    // Disabled while the save runs, so it is not sent twice. The success and failure handlers work
    // out the button's state again.
    Enable(AcceptButton, false);
}

void DornvaleAvatarShopPopup::OnAvatarBuilt(const void*, const Base::EventArgs&) {
    // Passes true, so that a save which ends before the owned items have answered does not enable
    // the accept button.
    UpdateCartButton(true);
    for (const auto& [id, cell] : _initItems) {
        if (!cell || !cell->AvatarItemData) continue;
        const ItemPtr* entry = _equippedItemsByCategory.Find(cell->AvatarItemData->CategoryId);
        // The close button shows on the cells whose item is the one worn in its category. With
        // item 5 worn, cell 5 gets it and cell 6 of that category loses it.
        cell->ActiveCloseButton(entry && *entry && (*entry)->Id == cell->AvatarItemData->Id);
    }
}

// A refused save leaves the change to save: the accept button comes back for it.
void DornvaleAvatarShopPopup::OnAvatarBuildFailed(const void*, const Base::EventArgs&) { UpdateCartButton(false); }

void DornvaleAvatarShopPopup::OnClickCartButtonHandler(const void*, const ClickArgs&) {
    Helper::AnalyticsHelper::Instance().TrackAvatarOpenCart();
    // Hands over the popup's own list and not a copy, so later changes to it show in the box's
    // totals.
    if (CartBox) CartBox->UpdateData(_avatarCartItems);
}

void DornvaleAvatarShopPopup::OnBuyItems(const void*, const WS::Avatar::BoughtArgs& e) {
    for (const int id : AnswerPurchase(e)) {
        const auto cached = _initItems.find(id);
        if (cached != _initItems.end() && cached->second && cached->second->AvatarItemData)
            cached->second->SetStatusOutOfStock(*cached->second->AvatarItemData);
    }
    // Cells named by the purchase answer are marked in either case, but the cart is emptied and
    // the outfit saved only for a complete purchase. Otherwise the entries stay in the cart.
    if (e.Status != WS::Avatar::BoughtStatus::Complete) return;
    _avatarCartItems.clear();
    if (const auto avatars = Avatars()) avatars->Build(GetAllEquippedItem());
}

void DornvaleAvatarShopPopup::OnSelectSort(const void*, const UiView::EnhancedDropdown::DropdownValue& value) {
    const int* key = value.Key.As<int>();
    // Choosing the current order again is ignored, which saves a needless change of order; a key
    // that is not an int is ignored too.
    if (!key || *key == _orderByIndex) return;
    ChangeOrder(*key);
}

void DornvaleAvatarShopPopup::OnClickSexButtonHandler(const void*, const ClickArgs&) {
    const auto avatars = Avatars();
    if (!avatars) return;
    // Stays disabled until the owned items answer, so a second switch cannot start in between.
    Enable(SexButton, false);
    _loadedBoughtAvatar = false;
    // Switches 1 to 0 and any other value to 1.
    avatars->SetGender(avatars->Gender() == 1 ? 0 : 1);
    Reset();
    // Lets the next answer with the owned items save the outfit and enable this button again.
    _updatedGender = true;
}

void DornvaleAvatarShopPopup::RemoveAllAvatarSelection() {
    _avatarCartItems.clear();
    _equippedItemsByCategory.Clear();
    // The cart and the worn map are emptied first, so that the saved outfit is not mixed with
    // unsaved choices. Marks and buttons follow because they read the restored map.
    RestoreSavedOutfit();
    ResetToEquippedItem();
    UpdateCartButton(false);
    CloseColorBox();
}

void DornvaleAvatarShopPopup::Reset() {
    // InitDataAvatarShop sends this number along with its load, so raising it lets answers
    // requested before the reset be told from later ones.
    ++_generation;
    _avatarCartItems.clear();
    _equippedItemsByCategory.Clear();
    // The cells are disposed through the cache, then the shown list drops its references to them.
    // The cart is cleared in place above, so the cart box's pointer to it stays valid.
    ClearLoadedItems();
    _currentShowItems.clear();
    RemoveTabs();
    if (AvatarEditor) AvatarEditor->Reset();
    if (_lazyloadView) _lazyloadView->Dispose();
}

} // namespace Com::Ombrix::Dornvale::View::Popup::League
