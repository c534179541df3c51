/*
 * Fills a grid of cells with one page of a category's items and keeps the tried-on outfit, the
 * cart and the buttons in step with the player's taps. OnShow builds the cells and tabs and asks
 * for the owned items; their arrival dresses the preview and selects the first tab, which leads to
 * LoadAvatarItems, and OnLoadAvatarItems fills the cells. Taps change _equippedItems and
 * _avatarCartItems, and the marks and buttons are then worked out again from those lists. A gender
 * switch or a skin colour change is saved without the save button, with _isChangeGender set until
 * the answer comes.
 */
#include "screens/shop/avatar/AvatarShopPopup.h"

#include "screens/shop/avatar/AvatarModules.h"

#include "ui/popup/PopupManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/engine/EngineHelper.h"
#include "core/language/LanguageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"

#include <algorithm>

namespace Com::Ombrix::View::Popup::Avatar {

namespace WS = ::Com::Ombrix::WebService;
using WS::Avatar::AvatarItem;

void AvatarShopPopup::SetOrderByIndex(int index) {
    AvatarShopPopupBase::SetOrderByIndex(index);
    // The label is looked up by _orderByIndex, which the base has just wrapped, and not by the
    // argument, which may be -1 or one past the end. The table of language keys therefore needs an
    // entry for each order.
    if (SortLabel) SortLabel->SetText(Language::Translate(_arrayLanguageKeyOrderBy[static_cast<std::size_t>(_orderByIndex)]));
}

void AvatarShopPopup::OnInit() {
    AvatarShopPopupBase::OnInit();
    // The four page buttons share one handler, which tells them apart by the sender's address.
    for (const auto* button : {&StartPageButton, &PrevPageButton, &NextPageButton, &EndPageButton})
        if (*button) (*button)->ClickHandler.Add(this, &AvatarShopPopup::OnClickPagingButtonHandler);
    if (AcceptButton) AcceptButton->ClickHandler.Add(this, &AvatarShopPopup::OnClickAcceptButtonHandler);
    if (CartButton) CartButton->ClickHandler.Add(this, &AvatarShopPopup::OnClickCartButtonHandler);
    if (SexButton) SexButton->ClickHandler.Add(this, &AvatarShopPopup::OnClickSexButtonHandler);
    if (SortButton) SortButton->ClickHandler.Add(this, &AvatarShopPopup::OnClickSortButtonHandler);
    if (CartBox) {
        CartBox->DeleteItemHandler.Add(this, &AvatarShopPopup::OnDeleteCartItemHandler);
        CartBox->BuyItemHandler.Add(this, &AvatarShopPopup::OnBuyItems);
    }
    if (PageNumber) PageNumber->SetText("1 / 1");
}

void AvatarShopPopup::OnAddEvent() {
    AvatarShopPopupBase::OnAddEvent();
    // The base must run first, because it is what sets _subscribedAvatars.
    if (const auto avatars = _subscribedAvatars.lock()) avatars->AvatarLoadedHandler.Add(this, &AvatarShopPopup::OnAvatarLoaded);
}

void AvatarShopPopup::OnRemoveEvent() {
    // Removal comes before the base call, which empties _subscribedAvatars; the other way round
    // this handler would stay registered on the manager.
    if (const auto avatars = _subscribedAvatars.lock()) avatars->AvatarLoadedHandler.Remove(this, &AvatarShopPopup::OnAvatarLoaded);
    AvatarShopPopupBase::OnRemoveEvent();
}

void AvatarShopPopup::OnShow() {
    AvatarShopPopupBase::OnShow();
    const auto avatars = Avatars();
    // Without the avatar module the popup falls back to gender 0.
    UpdateSex(avatars ? avatars->Gender() : 0);
    InitDataAvatarShop();
    if (CartBox) CartBox->Deactive(true);
    CloseColorBox();
    ResetCartButton();
    UpdateButtons();
}

void AvatarShopPopup::UpdateSex(int gender) {
    // The switch stays off until the wardrobe for this gender has arrived, so a second switch
    // cannot start on top of a half-loaded one. OnRetrievedBoughtItems turns it on again.
    Enable(SexButton, false);
    AvatarShopPopupBase::UpdateSex(gender);
}

void AvatarShopPopup::InitDataAvatarShop() {
    const auto avatars = Avatars();
    // A categories answer while the shop is already filled rebuilds it rather than adding to it.
    if (!_avatarShopItems.empty()) RemoveGrid();
    // LoadCategoriesAndOwnedItems appends tabs to the rows, so the old ones must go first or they
    // would appear twice.
    RemoveTabs();
    for (int i = 0; i < NUMBER_AVATAR_ITEM; ++i) {
        Engine::GameObject* object = Engine::Object::Instantiate(BaseAvatarShopItem, Container ? Container.Get() : GetTransform());
        auto* item = object ? object->GetComponent<AvatarShopItem>() : nullptr;
        if (!item) continue;
        object->GetTransform()->SetLocalScale({1, 1, 1});
        object->SetActive(true);
        // A new cell starts empty and is filled when a page of items arrives.
        item->Deactive();
        _avatarShopItems.emplace_back(item);
    }
    // The new generation number makes the answer to an earlier owned-items request stale, so it
    // cannot dress the rebuilt shop.
    if (avatars) LoadCategoriesAndOwnedItems(*avatars, ++_generation);
}

// Second half of opening the shop and of a gender switch. In both cases the owned outfit is put
// on; on a switch it is also saved at once, and the loading window stays up until OnAvatarLoaded
// or OnAvatarBuildFailed.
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
    ShowOwnedOutfit(*avatars);
    // During a switch the buttons and marks are left alone here, since OnAvatarBuilt refreshes
    // them after the save.
    if (!_isChangeGender) {
        UpdateCartButton();
        UpdateSelectionStateAvatar();
    }
    CloseColorBox();
    if (_isChangeGender) avatars->Build(_equippedItems);
}

// Empties the cells and asks for one page; the answer comes back through OnLoadAvatarItems. Pages
// count from 0, and a page outside the range is ignored, so callers may pass -1 or one past the
// last.
void AvatarShopPopup::LoadAvatarItems(int categoryId, int page) {
    if (page < 0) return;
    // With 20 items, page 2 starts at 16 and is allowed, while page 3 would start at 24 and is
    // refused. A total of zero or less does not limit the page, so a first load goes through, and
    // page 0 passes for any total.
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
    // Rounds up, so a partly filled last page counts: 16 items give 23 / 8 = 2 pages, and 17 give
    // 24 / 8 = 3.
    return (_totalAvatar + NUMBER_AVATAR_ITEM - 1) / NUMBER_AVATAR_ITEM;
}

void AvatarShopPopup::OnLoadAvatarItems(const void*, const WS::Avatar::LoadAvatarItemsArgs& e) {
    // A late answer for a category left meanwhile would fill the grid under another tab.
    if (e.CategoryId != _currentCategoryId) return;
    // The total has to be stored before the page text and the buttons are updated, as both go
    // through PageCount.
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
    // An answer of at most eight items is taken as the page itself and read from its start. With
    // 20 items on page 2, first is 16: cells 0 to 3 get items 16 to 19 and the other four are
    // emptied. The min keeps first within the list when the page lies past its end.
    if (e.Items.size() > static_cast<std::size_t>(NUMBER_AVATAR_ITEM) && _currentPage > 0)
        first = std::min(e.Items.size(), static_cast<std::size_t>(_currentPage) * NUMBER_AVATAR_ITEM);
    // A copy, so that filling the cells does not depend on a pointer into the module's category
    // tree.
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
    // Freshly filled cells do not know what is being worn, so the marks are set again from the
    // outfit.
    UpdateSelectionStateAvatar();
}

void AvatarShopPopup::UpdateButtons() {
    Enable(StartPageButton, _currentPage > 0);
    Enable(PrevPageButton, _currentPage > 0);
    // On page index 1 of 3, 3 > 2 leaves the forward buttons on; on index 2, 3 > 3 is false and
    // they go off.
    const bool more = PageCount() > _currentPage + 1;
    Enable(NextPageButton, more);
    Enable(EndPageButton, more);
}

// Works out the target page and leaves the range check to LoadAvatarItems. With no items the last
// page comes out as 0 - 1 = -1, which is refused there.
void AvatarShopPopup::OnClickPagingButtonHandler(const void* sender, const ClickArgs&) {
    int page = _currentPage;
    if (StartPageButton && sender == StartPageButton.Get()) page = 0;
    else if (PrevPageButton && sender == PrevPageButton.Get()) page = _currentPage - 1;
    else if (NextPageButton && sender == NextPageButton.Get()) page = _currentPage + 1;
    else if (EndPageButton && sender == EndPageButton.Get()) page = PageCount() - 1;
    LoadAvatarItems(_currentCategoryId, page);
}

// Marks the filled cells whose item id is in the outfit and unmarks the rest. It starts from
// _equippedItems, so it must run after the outfit has changed.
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

// Puts the item on and takes off what was worn in its category. The cart gets it unless it is
// already owned. Callers refresh the cart and save buttons afterwards with UpdateCartButton.
void AvatarShopPopup::AddAvatar(const std::shared_ptr<AvatarItem>& item) {
    if (!item) return;
    Helper::AnalyticsHelper::Instance().TrackAvatarAddItem();
    // Must come before the push below, or the new item would be removed along with the old one of
    // its category.
    RemoveSelectedItem(item->CategoryId);
    if (AvatarEditor) AvatarEditor->AddItem(item);
    _equippedItems.push_back(item);
    if (const auto avatars = Avatars()) avatars->ChangeDefaultAvatarLayer(item);
    AddCart(item);
    UpdateSelectionStateAvatar();
    CloseColorBox();
}

// Takes everything of one category off the outfit, and drops the cart entry of the first item
// found there. The preview is not touched: callers either add a new item or call ResetCategory.
void AvatarShopPopup::RemoveSelectedItem(int categoryId) {
    const auto found = std::find_if(_equippedItems.begin(), _equippedItems.end(),
                                    [categoryId](const auto& item) { return item && item->CategoryId == categoryId; });
    if (found == _equippedItems.end()) return;
    // Holds a shared pointer of its own, because the loop below erases the entry it was found in
    // and the id is still needed for the cart.
    const auto shopItem = std::dynamic_pointer_cast<AvatarItem>(*found);
    // Going backwards keeps the indexes still to be visited valid after an erase.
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

// Takes the item off, then puts back what is saved for its category, so the category is left bare
// only when nothing is saved there. Both a second tap on a cell and a delete in the cart end up
// here.
void AvatarShopPopup::RemoveAvatar(const std::shared_ptr<AvatarItem>& item) {
    if (!item) return;
    RemoveSelectedItem(item->CategoryId);
    ResetCategory(item->CategoryId);
    UpdateSelectionStateAvatar();
    CloseColorBox();
}

void AvatarShopPopup::OnChangeCategoryColor(const void*, const WS::Avatar::ChangeCategoryColorArgs&) { UpdateCartButton(); }

void AvatarShopPopup::OnChangeSkinColor(const void*, const std::string& color) {
    if (SkinColor) SkinColor->SetColor(Helper::EngineHelper::HexToColor(color));
    if (auto* popups = PopupManager::Instance()) popups->ShowLoading(PopupName::AvatarShop);
    // The flag here means that a save is running behind the loading window, not that the gender
    // changed. OnAvatarLoaded and OnAvatarBuildFailed act only while it is set.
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
    // A save started by the accept button shows no loading window here, so there is none to take
    // down.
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
    // The list holds ids only for an out-of-stock answer; for other results this loop does
    // nothing. Items sold out in the visible page are relabelled at once, without loading the page
    // again.
    for (const int id : AnswerPurchase(e))
        for (const auto& cell : _avatarShopItems)
            if (cell && cell->AvatarItemData && cell->AvatarItemData->Id == id)
                cell->SetStatusOutOfStock(*cell->AvatarItemData);
    // After a failed purchase the cart and the outfit stay as they are, so the player can change
    // them and try again. After a completed one the cart is emptied and the outfit, bought items
    // included, is saved.
    if (e.Status != WS::Avatar::BoughtStatus::Complete) return;
    _avatarCartItems.clear();
    if (const auto avatars = Avatars()) avatars->Build(_equippedItems);
}

void AvatarShopPopup::OnClickSexButtonHandler(const void*, const ClickArgs&) {
    const auto avatars = Avatars();
    if (!avatars) return;
    // Gender 1 becomes 0, and anything else becomes 1.
    avatars->SetGender(avatars->Gender() == 1 ? 0 : 1);
    Reset();
    if (auto* popups = PopupManager::Instance()) popups->ShowLoading(PopupName::AvatarShop);
    // Has to follow Reset, which clears the flag; set earlier, it would be lost and the new
    // wardrobe would not be saved when it arrives.
    _isChangeGender = true;
    Enable(SexButton, false);
}

void AvatarShopPopup::RemoveAllAvatarSelection() {
    _avatarCartItems.clear();
    // The outfit must be empty before RestoreSavedOutfit, which appends the saved items through
    // WearItem.
    _equippedItems.clear();
    RestoreSavedOutfit();
    UpdateSelectionStateAvatar();
    UpdateCartButton();
    CloseColorBox();
}

void AvatarShopPopup::UpdateCartButton() {
    ShowCartOrAccept();
    const auto avatars = Avatars();
    if (!avatars) return;
    const bool changed = avatars->CheckChangeAvatar(_equippedItems);
    const bool skin = avatars->IsSkinColorChanged();
    Enable(AcceptButton, changed || skin || avatars->CheckChangeGender());
    // Gender is left out because a reset restores only items and colours; with just a gender
    // change pending, the player can save but has nothing to reset.
    Enable(ResetButton, changed || skin);
}

void AvatarShopPopup::RemoveGrid() {
    for (const auto& cell : _avatarShopItems)
        if (cell) cell->Dispose();
    _avatarShopItems.clear();
}

void AvatarShopPopup::Reset() {
    // An owned-items answer still on its way now carries an old number and is ignored, so it
    // cannot dress a closed or emptied shop.
    ++_generation;
    // A switch whose build was refused must not save the outfit when the shop opens next.
    _isChangeGender = false;
    _avatarCartItems.clear();
    _equippedItems.clear();
    RemoveGrid();
    RemoveTabs();
    if (AvatarEditor) AvatarEditor->Reset();
}

} // namespace Com::Ombrix::View::Popup::Avatar
