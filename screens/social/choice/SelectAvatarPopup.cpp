/*
 * Fills the pages of default avatars, lets the player choose one and type a name, sends both, and
 * builds the popup's widgets. Each showing starts with nothing chosen and asks for the list until
 * one has arrived; the list fills the cells, and a press on a cell comes back to the popup, which
 * moves the mark. The chosen cell and the name together decide whether the update button can be
 * pressed, so that state is worked out again after a change to either. Confirming checks both,
 * sends the name and then the avatar's id, and the answer about the avatar closes the popup or
 * shows an error.
 */
#include "screens/social/choice/SelectAvatarPopup.h"

#include "screens/lobby/popup/PopupText.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "ui/controls/EnhancedInput.h"
#include "ui/controls/LabelButton.h"
#include "ui/core/ErrorMessage.h"
#include "ui/core/PrefabKit.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/popup/PopupManager.h"
#include "webservice/account/AccountManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/meta/avatar/AvatarManager.h"

#include "platform/base/Utf16.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/text/RichTextLabel.h"

#include <map>
#include <memory>

namespace Com::Ombrix::View::Popup::SelectAvatar {

namespace {

namespace WS = WebService;

// Null while there is no service manager, so callers test the result at each use instead of
// keeping a pointer.
template <class T> std::shared_ptr<T> Module() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<T>() : nullptr;
}
auto Avatars() { return Module<WS::Avatar::AvatarManager>(); }

// Takes null, so a reference left unset in the scene is skipped, and calls SetActive only on a
// real change of state.
void Activate(Engine::GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

} // namespace

// ---- SelectAvatarItem

void SelectAvatarItem::Initialize(const WS::Avatar::AvatarDefault& data, SelectAction selectAct) {
    // The cell keeps its own copy: the record passed in belongs to a list that is only lent for
    // the length of the loaded event.
    _data = data;
    _selectAct = std::move(selectAct);
    // One subscription however often the cell is filled, so a press chooses once.
    if (_btn) {
        _btn->ClickHandler.Remove(this, &SelectAvatarItem::OnClick);
        _btn->ClickHandler.Add(this, &SelectAvatarItem::OnClick);
    }
    if (_avatar) _avatar->LoadImageOnly(data.Image);
}

void SelectAvatarItem::OnDestroy() {
    // The handler holds a bare pointer to this cell, so it has to go before the cell does.
    if (_btn) _btn->ClickHandler.Remove(this, &SelectAvatarItem::OnClick);
    BaseView::OnDestroy();
}

void SelectAvatarItem::Select(bool selected) { Activate(_selectedObj.Get(), selected); }

// The mark's active state is the only record of the selection. A cell without a mark object
// reports false even after Select(true).
bool SelectAvatarItem::IsSelected() const { return _selectedObj && _selectedObj->ActiveSelf(); }

void SelectAvatarItem::OnClick(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    // A cell that was never filled has neither action nor data, and a press on it does nothing.
    if (_selectAct && _data) _selectAct(*_data);
}

// ---- SelectAvatarPopup

void SelectAvatarPopup::OnBeforeShow() {
    BasePopup::OnBeforeShow();
    Helper::AnalyticsHelper::Instance().TrackSelectAvatarOpenScreen();
    // Tab 0 is the female page, the first one the builder adds.
    if (_tabGroup) _tabGroup->SetIndex(0);
    if (_nameInput) _nameInput->SetTextWithoutNotify("");
    // The mark is taken off while the cell is still known; after the next line nothing here would
    // lead back to it.
    if (_selectedAvatar) _selectedAvatar->Select(false);
    _selectedAvatar = nullptr;
    SetError(false);
    // Has to follow the clearing of both the name and the selection, as it reads the two. Here it
    // leaves the button disabled.
    UpdateBtnState();
    // A list that never came is asked for again at the next showing; once one has arrived, the
    // cells keep their avatars and no further request is made.
    if (!_isInit)
        if (auto avatars = Avatars()) avatars->LoadDefaultAvatar();
}

void SelectAvatarPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (_updateBtn) _updateBtn->ClickHandler.Add(this, &SelectAvatarPopup::OnClickUpdate);
    if (_nameInput) _nameInput->OnValueChanged().Add(this, &SelectAvatarPopup::OnNameChanged);
    // The avatar manager is not owned by the popup and keeps handlers that point to it, so each
    // Add here needs its Remove in OnRemoveEvent.
    if (auto avatars = Avatars()) {
        avatars->DefaultAvatarLoadedHandler.Add(this, &SelectAvatarPopup::OnDefaultAvatarLoaded);
        avatars->SetDefaultAvatarHandler.Add(this, &SelectAvatarPopup::OnSetDefaultAvatar);
    }
}

void SelectAvatarPopup::OnRemoveEvent() {
    BasePopup::OnRemoveEvent();
    if (_updateBtn) _updateBtn->ClickHandler.Remove(this, &SelectAvatarPopup::OnClickUpdate);
    if (_nameInput) _nameInput->OnValueChanged().Remove(this, &SelectAvatarPopup::OnNameChanged);
    if (auto avatars = Avatars()) {
        avatars->DefaultAvatarLoadedHandler.Remove(this, &SelectAvatarPopup::OnDefaultAvatarLoaded);
        avatars->SetDefaultAvatarHandler.Remove(this, &SelectAvatarPopup::OnSetDefaultAvatar);
    }
}

void SelectAvatarPopup::OnDisable() {
    BasePopup::OnDisable();
    if (_nameInput) _nameInput->SetTextWithoutNotify("");
    SetError(false);
    // The list holds pointers so that the loop works on the two member vectors and not on copies.
    // Reset only takes off the mark; _selectedAvatar itself is let go in OnBeforeShow.
    for (auto* page : {&_maleItems, &_femaleItems})
        for (const auto& item : *page)
            if (item) item->Reset();
}

void SelectAvatarPopup::OnClickCloseButtonHandler(const void* sender,
                                                  const EnhancedButton::PointerEventDataEventArgs& args) {
    BasePopup::OnClickCloseButtonHandler(sender, args);
    Helper::AnalyticsHelper::Instance().TrackSelectAvatarCancel();
}

std::vector<Engine::Ref<SelectAvatarItem>>& SelectAvatarPopup::Page(int gender) {
    // A gender value other than FEMALE_GENDER lands on the male page.
    return gender == FEMALE_GENDER ? _femaleItems : _maleItems;
}

void SelectAvatarPopup::OnDefaultAvatarLoaded(const void*, const WS::Avatar::AvatarDefaultList& list) {
    // Grouped by gender in the server's order; a page shows as many as it has cells.
    std::map<int, std::vector<const WS::Avatar::AvatarDefault*>> groups;
    // The groups hold pointers into the caller's list, which is enough as they are used up before
    // this handler returns.
    for (const auto& avatar : list.Avatars) groups[avatar.Gender].push_back(&avatar);
    for (const auto& [gender, avatars] : groups) {
        auto& cells = Page(gender);
        // Walks the cells and not the avatars, so that spare cells are hidden too. With five
        // cells, three avatars fill cells 0 to 2 and hide 3 and 4; of seven avatars the last two
        // are not shown.
        for (std::size_t i = 0; i < cells.size(); ++i) {
            SelectAvatarItem* cell = cells[i].Get();
            if (!cell) continue;
            Activate(cell->GetGameObject(), i < avatars.size());
            if (i < avatars.size())
                cell->Initialize(*avatars[i], [this](const WS::Avatar::AvatarDefault& data) { SelectAvatar(data); });
        }
    }
    // Set for an empty list as well, so that answer also ends the requests made in OnBeforeShow.
    _isInit = true;
}

void SelectAvatarPopup::SelectAvatar(const WS::Avatar::AvatarDefault& data) {
    // Pressing the avatar that is already chosen keeps it; a press never clears the choice.
    if (_selectedAvatar && _selectedAvatar->Data() && _selectedAvatar->Data()->Id == data.Id) return;
    if (_selectedAvatar) _selectedAvatar->Select(false);
    // Emptied before the search, so if no cell on the page holds this id the popup ends with no
    // selection and UpdateBtnState disables the button.
    _selectedAvatar = nullptr;
    for (const auto& cell : Page(data.Gender)) {
        if (!cell || !cell->Data() || cell->Data()->Id != data.Id) continue;
        _selectedAvatar = cell;
        cell->Select(true);
        break;
    }
    UpdateBtnState();
}

std::string SelectAvatarPopup::NameText() const { return _nameInput ? _nameInput->Text() : std::string(); }

void SelectAvatarPopup::UpdateBtnState() {
    // Asks only for a name that is not empty; its length is checked on the press. With one letter
    // typed the button works, and pressing it brings up the message about the minimum length.
    if (_updateBtn) _updateBtn->SetInteractable(_selectedAvatar && !NameText().empty());
}

void SelectAvatarPopup::OnNameChanged(const void*, const Engine::Gui::ValueArgs<std::string>&) { UpdateBtnState(); }

void SelectAvatarPopup::SetError(bool error) { Activate(_nameErrorObj.Get(), error); }

bool SelectAvatarPopup::ValidateData() {
    // Problems are collected and shown together, so a player with no avatar and a short name
    // learns of both at once.
    std::vector<std::string> messages;
    if (!_selectedAvatar) messages.push_back(Language::Translate("SELECT_AVATAR_POPUP_NO_AVATAR"));
    // Counted in UTF-16 units, not bytes: six accented letters of one unit each count as 6, while
    // an emoji outside the basic plane counts as 2. Lengths 6 and 20 pass, 5 and 21 do not.
    const std::size_t length = Base::Utf16Length(NameText());
    const std::string field = Language::Translate("FORM_VALIDATION_FIELD_NAME");
    if (length < static_cast<std::size_t>(MIN_NAME_LEN)) {
        messages.push_back(Language::TranslateFormat("FORM_VALIDATION_MIN_LENGTH", field, MIN_NAME_LEN));
        SetError(true);
    } else if (length > static_cast<std::size_t>(MAX_NAME_LEN)) {
        messages.push_back(Language::TranslateFormat("FORM_VALIDATION_MAX_LENGTH", field, MAX_NAME_LEN));
        SetError(true);
    } else {
        // The mark speaks for the name alone: it goes away when the length is right, even if a
        // missing avatar still makes the check fail.
        SetError(false);
    }
    if (messages.empty()) return true;
    if (auto* banner = ErrorMessage::Instance()) banner->AddMessages(messages);
    return false;
}

void SelectAvatarPopup::OnClickUpdate(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (!ValidateData()) return;
    // Name and avatar are two separate requests. This popup listens only for the answer to the
    // second, in OnSetDefaultAvatar.
    if (auto account = Module<WS::Account::AccountManager>()) account->UpdateName(NameText());
    const auto* data = _selectedAvatar ? &_selectedAvatar->Data() : nullptr;
    if (auto avatars = Avatars(); avatars && data && *data) avatars->SetDefaultAvatar((*data)->Id);
}

void SelectAvatarPopup::OnSetDefaultAvatar(const void*, const bool& success) {
    auto* popups = PopupManager::Instance();
    if (!success) {
        if (popups) popups->ShowLocalizedErrorMessage("CANNOT_SET_DEFAULT_AVATAR");
        // The popup stays open with the cell and the name as they were, so the player can press
        // update again.
        return;
    }
    // Asks for the player's avatar anew, now that the default one has been set.
    if (auto avatars = Avatars()) avatars->LoadAvatar();
    Helper::AnalyticsHelper::Instance().TrackSelectAvatarAccept();
    if (popups) popups->HidePopup(this);
}

// ---- Builder

namespace {

using Engine::GameObject;
using Engine::Transform;

constexpr Engine::Vector2 PopupSize{760, 580};
constexpr int CellsPerPage = 5;
// Avatar pictures are 508 by 816.
constexpr Engine::Vector2 CellSize{120, 120 * 816 / 508};

View::Component::Tab::TabElement* TabButton(const std::string& name, Transform* parent, float x, const std::string& key) {
    EnhancedButton* button = Kit::Button(name, parent, {x, 190}, {240, 44});
    Localized(Kit::Label("Label", button->GetTransform(), {0, 0}, {240, 44}), key);
    auto* tab = button->GetGameObject()->AddComponent<View::Component::Tab::TabElement>();
    tab->SetButton(button);
    tab->TabImage = button->GetGameObject()->GetComponent<Engine::Gui::Image>();
    // Finds the label by the name given to Kit::Label above. The two strings must stay the same,
    // since the result of Find is used without a test.
    tab->TabTextNew = button->GetTransform()->Find("Label")->GetGameObject()->GetComponent<Engine::Gui::RichTextLabel>();
    tab->NormalColor = {0.75f, 0.8f, 0.9f, 1};
    tab->ActiveColor = Kit::ButtonColor;
    tab->TextNormalColor = Kit::TextColor;
    tab->TextActiveColor = Kit::ButtonTextColor;
    return tab;
}

SelectAvatarItem* Cell(Transform* page, int index) {
    // Centres the row: indexes 0 to 4 give -280, -140, 0, 140 and 280. At a width of 120 that
    // leaves 20 between cells, and the outer edges at 340 stay within the page's half width of
    // 360.
    const float x = (static_cast<float>(index) - (CellsPerPage - 1) / 2.0f) * 140;
    // CellSize comes out as 120 by 192, because 120 * 816 / 508 is whole-number division and drops
    // the fraction of 192.75.
    GameObject* object = Kit::Placed("Cell" + std::to_string(index), page, {x, 0}, CellSize);
    // Hidden until OnDefaultAvatarLoaded has an avatar for it.
    object->SetActive(false);
    auto* item = object->AddComponent<SelectAvatarItem>();
    Transform* root = object->GetTransform();
    // The mark sits behind the picture as a frame around it.
    GameObject* mark = Kit::Box("Selected", root, {0, 0}, {CellSize.x + 12, CellSize.y + 12}, {0.95f, 0.7f, 0.1f, 1});
    mark->SetActive(false);
    item->_selectedObj = mark;
    // Created after the mark so that it is drawn over it, leaving 6 units of the mark in view on
    // each side.
    EnhancedButton* button = Kit::Button("Button", root, {0, 0}, CellSize);
    button->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetColor({0.82f, 0.85f, 0.9f, 1});
    item->_btn = button;
    // Inset, so the cell shows as a frame around the picture.
    GameObject* picture = Kit::Placed("PlayerAvatar", button->GetTransform(), {0, 0}, {CellSize.x - 12, CellSize.y - 12});
    auto* avatar = picture->AddComponent<View::Component::PlayerAvatar>();
    auto* raw = Kit::Stretched("Picture", picture->GetTransform())->AddComponent<Engine::Gui::RawImage>();
    // Keeps the picture from catching the pointer in front of the button.
    raw->SetRaycastTarget(false);
    avatar->RealAvatar = raw;
    item->_avatar = avatar;
    return item;
}

std::vector<Engine::Ref<SelectAvatarItem>> BuildPage(const std::string& name, Transform* parent,
                                                     View::Component::Tab::TabGroup* tabs) {
    GameObject* page = Kit::Placed(name, parent, {0, 20}, {720, 240});
    page->SetActive(false);
    // Contents are matched to tabs by position, so BuildPage has to be called in the same order as
    // TabButton.
    tabs->TabContents.emplace_back(page->AddComponent<View::Component::Tab::TabContent>());
    std::vector<Engine::Ref<SelectAvatarItem>> cells;
    for (int i = 0; i < CellsPerPage; ++i) cells.emplace_back(Cell(page->GetTransform(), i));
    return cells;
}

} // namespace

GameObject* BuildSelectAvatarPopup(Transform* parent) {
    // Rows are placed by their offset from the centre. Downwards, the tabs end at 168, the page
    // runs from 140 to -100, the name field from -130 to -190 and the button from -206 to -270,
    // within the popup's half height of 290.
    auto* popup = Kit::ClosablePopup<SelectAvatarPopup>("SelectAvatarPopup", parent, PopupSize);
    Transform* content = Kit::Content(popup);
    Localized(Kit::Label("Title", content, {0, 245}, {560, 50}), "SELECT_AVATAR_POPUP_TITLE");

    GameObject* tabsObject = Kit::Placed("Tabs", content, {0, 0}, PopupSize);
    auto* tabs = tabsObject->AddComponent<View::Component::Tab::TabGroup>();
    tabs->Tabs.emplace_back(TabButton("FemaleTab", tabsObject->GetTransform(), -130, "SELECT_AVATAR_POPUP_FEMALE"));
    tabs->Tabs.emplace_back(TabButton("MaleTab", tabsObject->GetTransform(), 130, "SELECT_AVATAR_POPUP_MALE"));
    popup->_tabGroup = tabs;
    // Page 0 is the female one, as the tabs are.
    popup->_femaleItems = BuildPage("FemalePage", content, tabs);
    popup->_maleItems = BuildPage("MalePage", content, tabs);

    GameObject* field = Kit::Placed("NameInput", content, {0, -160}, {400, 60});
    field->AddComponent<Engine::Gui::Image>()->SetColor({0.93f, 0.94f, 0.97f, 1});
    auto* text = Kit::Stretched("Text", field->GetTransform())->AddComponent<Engine::Gui::RichTextLabel>();
    text->SetColor(Kit::TextColor);
    auto* placeholder = Kit::Stretched("Placeholder", field->GetTransform())->AddComponent<Engine::Gui::RichTextLabel>();
    placeholder->SetColor({0.55f, 0.55f, 0.6f, 1});
    Localized(placeholder, "PROFILE_PLAYER_NAME_PLACEHOLDER");
    auto* input = field->AddComponent<EnhancedInput>();
    input->SetTextComponent(text);
    input->SetPlaceholder(placeholder);
    popup->_nameInput = input;
    // Sits just right of the name field: the field ends at 200 and this box starts at 215.
    GameObject* error = Kit::Box("NameError", content, {230, -160}, {30, 30}, {0.85f, 0.2f, 0.2f, 1});
    error->SetActive(false);
    popup->_nameErrorObj = error;

    EnhancedButton* update = Kit::Button("UpdateButton", content, {0, -238}, {260, 64});
    Localized(Kit::Label("Label", update->GetTransform(), {0, 0}, {260, 64}), "SELECT_AVATAR_POPUP_UPDATE")
        ->SetColor(Kit::ButtonTextColor);
    popup->_updateBtn = update;
    // The last sibling is drawn on top, so widgets added beside the close button cannot cover it.
    popup->CloseButton->GetTransform()->SetAsLastSibling();
    return popup->GetGameObject();
}

} // namespace Com::Ombrix::View::Popup::SelectAvatar
