/*
 * Lets the player pick a bet and sends a friend an invitation to a table with it. Before showing,
 * the popup filters the catalogue into lists per variant and hides tabs without bets; once shown,
 * it turns those lists into entry views. A tapped entry reports to the popup through its callback,
 * and the popup keeps one selected entry, which enables the play button and supplies the bet and
 * private flag for the invitation. The lists and views are keyed by variant id, which also serves
 * as tab index and container index, so these must agree. Hiding destroys the views and empties all
 * of this state, so each opening starts without a selection.
 */
#include "screens/lobby/popup/DornvaleCreateTablePopup.h"

#include "table/look/DornvaleGameUIConfig.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/TabGroup.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/config/BuildSettings.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "core/port/SceneDefaultsPort.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/invitation/InvitationManager.h"
#include "realtime/invitation/InvitationRecords.h"
#include "realtime/table/DornvaleTableManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/game/DornvaleGameManager.h"

#include <algorithm>

namespace Com::Ombrix::Dornvale::View::Popup {

namespace {

using Com::Ombrix::View::PopupManager;
using Com::Ombrix::WebService::Game::GameBetLockStatus;
using Com::Ombrix::WebService::Game::GameBetType;
using WebService::Game::DornvaleGameBet;
using WebService::Game::DornvaleGameManager;

// Null when the web service manager or its module is missing; callers then leave their lists or
// choices as they are.
std::shared_ptr<DornvaleGameManager> Catalogue() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<DornvaleGameManager>() : nullptr;
}

std::shared_ptr<DornvaleTableManager> TableModule() {
    const auto& sf = Core::GlobalManager::sfManager();
    return sf ? sf->GetModule<DornvaleTableManager>() : nullptr;
}

// Falls back to 0 when there is no table module, which is then looked up like any other variant
// id.
int LobbyVariant() {
    const auto table = TableModule();
    return table ? static_cast<int>(table->GameVariant()) : 0;
}

// Premium and permanently locked bets never start a table with a friend; a time-locked one only
// inside its window, which the server tells through Playable.
bool Offered(const DornvaleGameBet& bet) {
    switch (bet.LockType) {
        case GameBetLockStatus::None: return bet.Type == GameBetType::Normal;
        case GameBetLockStatus::TimeEvent:
        case GameBetLockStatus::TimeVisible: return bet.Playable;
        default: return false;
    }
}

// Gives 0 when any link from the view to its bet is missing, so callers can compare costs without
// checks of their own.
int CostOf(const DornvaleCreateTableItem* item) {
    return item && item->ItemData && item->ItemData->BetData ? item->ItemData->BetData->Cost : 0;
}

// A null sprite leaves the current picture in place rather than blanking the image.
void SetSprite(const Engine::Ref<Engine::Gui::Image>& image, const Engine::Gui::SpritePtr& sprite) {
    if (image && sprite) image->SetSprite(sprite);
}

} // namespace

// ---- DornvaleCreateTableItem

void DornvaleCreateTableItem::Initialize(std::shared_ptr<DornvaleCreateTableItemData> data, SelectAction selectAction) {
    Init();
    // Data and callback are stored before AddEvent, so a click finds both in place.
    ItemData = std::move(data);
    SelectAct = std::move(selectAction);
    AddEvent();
}

void DornvaleCreateTableItem::OnAddEvent() {
    if (_modeButton) _modeButton->ClickHandler.Add(this, &DornvaleCreateTableItem::OnClickModeBtn);
    if (_button) _button->ClickHandler.Add(this, &DornvaleCreateTableItem::OnClickBtn);
}

void DornvaleCreateTableItem::OnRemoveEvent() {
    if (_modeButton) _modeButton->ClickHandler.Remove(this, &DornvaleCreateTableItem::OnClickModeBtn);
    if (_button) _button->ClickHandler.Remove(this, &DornvaleCreateTableItem::OnClickBtn);
}

void DornvaleCreateTableItem::OnChangeLanguage() {
    if (_roundTxt && ItemData && ItemData->BetData) _roundTxt->SetText(GetNumStr(ItemData->BetData->MaxRound));
}

std::string DornvaleCreateTableItem::GetNumStr(int round) {
    return std::to_string(round) + " " + Language::Translate("ROUND");
}

// Meant for a fresh entry: it hides the highlight and the marker but leaves _isSelected alone, so
// calling it on a selected entry would make the picture and the flag disagree. The early return
// comes after the hiding, so an entry without a bet still shows neither.
void DornvaleCreateTableItem::UpdateUI() {
    if (_selectImage) _selectImage->GetGameObject()->SetActive(false);
    if (_lockObj) _lockObj->SetActive(false);
    if (!ItemData || !ItemData->BetData) return;
    const DornvaleGameBet& bet = *ItemData->BetData;
    if (_betTxt) _betTxt->SetText(std::to_string(bet.Cost));
    if (_roundTxt) _roundTxt->SetText(GetNumStr(bet.MaxRound));
    UpdateBgUI();
}

void DornvaleCreateTableItem::UpdateBgUI() {
    const auto* look = DornvaleGameUIConfig::Instance();
    if (!look || !ItemData || !ItemData->BetData) return;
    SetSprite(_betIcon, look->GetBetSprite(ItemData->BetData->Cost));
    SetSprite(_backgroundBet, look->GetBackgroundSprite(ItemData->BetData->Cost));
    SetSprite(_variantBackground, look->GetVariantBorderSprite(ItemData->BetData->VariantId));
}

void DornvaleCreateTableItem::Select() {
    if (_isSelected) return;
    // Set before UpdateModeUI, which reads the flag to decide whether the private marker is
    // visible.
    _isSelected = true;
    UpdateModeUI();
    if (_selectImage) _selectImage->GetGameObject()->SetActive(true);
}

void DornvaleCreateTableItem::Deselect() {
    if (!_isSelected) return;
    _isSelected = false;
    if (_lockObj) _lockObj->SetActive(false);
    if (_selectImage) _selectImage->GetGameObject()->SetActive(false);
}

void DornvaleCreateTableItem::UpdateModeUI() {
    if (_lockObj) _lockObj->SetActive(_isSelected);
    // The sprite follows the private flag even while the marker is hidden, so it is already right
    // when the marker appears.
    if (ItemData) SetSprite(_lockImage, _lockSprites[ItemData->IsPrivate ? 1 : 0]);
}

void DornvaleCreateTableItem::OnSelectBtn() {
    if (SelectAct) SelectAct(this);
}

void DornvaleCreateTableItem::OnClickBtn(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    // The callback lets the popup record the choice and drop the highlight of entries with another
    // cost; this entry's own highlight comes from Select, since the popup never sets it.
    OnSelectBtn();
    Select();
}

void DornvaleCreateTableItem::OnClickModeBtn(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (!ItemData) return;
    // The flag lives in the item data shared with the popup, where OnClickPlay reads it later. It
    // is flipped before UpdateModeUI so that the marker shows the new state.
    ItemData->IsPrivate = !ItemData->IsPrivate;
    OnSelectBtn();
    UpdateModeUI();
}

// ---- DornvaleCreateTablePopup

void DornvaleCreateTablePopup::OnInit() {
    BasePopup::OnInit();
    AddEvent();
}

void DornvaleCreateTablePopup::OnAddEvent() {
    if (_playButton) _playButton->ClickHandler.Add(this, &DornvaleCreateTablePopup::OnClickPlay);
    if (_tabGroup) _tabGroup->ChangeHandler.Add(this, &DornvaleCreateTablePopup::OnTabIndexChanged);
}

void DornvaleCreateTablePopup::OnRemoveEvent() {
    if (_playButton) _playButton->ClickHandler.Remove(this, &DornvaleCreateTablePopup::OnClickPlay);
    if (_tabGroup) _tabGroup->ChangeHandler.Remove(this, &DornvaleCreateTablePopup::OnTabIndexChanged);
}

// The order matters: InitBetData fills the lists from which UpdateTabUI decides which tabs to
// show. The entry views are not built here but in OnShowComplete.
void DornvaleCreateTablePopup::OnBeforeShow() {
    BasePopup::OnBeforeShow();
    InitBetData();
    if (_tabGroup) _tabGroup->Init();
    UpdateTabUI();
    UpdatePlayBtnUI();
}

void DornvaleCreateTablePopup::OnShowComplete() {
    BasePopup::OnShowComplete();
    Helper::AnalyticsHelper::Instance().TrackCreateTableScreenOpen();
    const auto* invitation = std::any_cast<Smartfox::Invitation::TableInvitation>(&Data());
    // Without an invitation in the popup's data the account id is reset to 0, so the friend of an
    // earlier opening is not kept.
    _accountId = invitation ? invitation->AccountId : 0;
    InitUI();
}

void DornvaleCreateTablePopup::InitBetData() {
    const auto catalogue = Catalogue();
    if (!catalogue) return;
    for (const auto& variant : catalogue->GetAvailableVariants(true)) {
        // The lookup creates a list even for a variant that ends up with no offered bet;
        // UpdateTabUI treats an empty list like a missing one. Clearing first keeps a repeated
        // call from doubling the bets. Entries start as public.
        auto& list = _listBetData[variant.Id];
        list.clear();
        for (const auto& bet : catalogue->GetGameBet(variant.Id))
            if (bet && Offered(*bet)) list.push_back(std::make_shared<DornvaleCreateTableItemData>(bet, false));
    }
}

void DornvaleCreateTablePopup::UpdateTabUI() {
    if (!_tabGroup) return;
    for (const auto& tab : _tabGroup->Tabs) {
        if (!tab) continue;
        // The tab's index is used as a variant id here, and SetIndex below does the reverse. If
        // the lobby's variant is not available, the current tab stays.
        const auto found = _listBetData.find(tab->Index());
        tab->SetVisibility(found != _listBetData.end() && !found->second.empty());
    }
    const auto catalogue = Catalogue();
    const auto variant = catalogue ? catalogue->GetAvailableVariant(LobbyVariant(), false) : std::nullopt;
    if (variant) _tabGroup->SetIndex(variant->Id);
}

void DornvaleCreateTablePopup::InitUI() {
    for (const auto& [variant, list] : _listBetData) InitVariantUI(variant, list);
}

void DornvaleCreateTablePopup::InitVariantUI(int variant,
                                             const std::vector<std::shared_ptr<DornvaleCreateTableItemData>>& list) {
    // The variant id doubles as a position in _tabParent. With three containers, ids 0 to 2 get
    // views and id 3 is skipped.
    if (variant < 0 || variant >= static_cast<int>(_tabParent.size())) return;
    Engine::Transform* parent = _tabParent[static_cast<std::size_t>(variant)].Get();
    if (!parent) return;
    std::vector<Engine::Ref<DornvaleCreateTableItem>> views;
    // The callback holds a Ref that it tests before use, instead of a bare this pointer.
    const Engine::Ref<DornvaleCreateTablePopup> self(this);
    for (const auto& data : list) {
        Engine::GameObject* object = Engine::Object::Instantiate(_baseCreateItem, parent);
        auto* item = object ? object->GetComponent<DornvaleCreateTableItem>() : nullptr;
        if (!item) continue;
        object->GetTransform()->SetLocalScale({1, 1, 1});
        item->Initialize(data, [self](DornvaleCreateTableItem* selected) {
            if (self) self->SelectItem(selected);
        });
        // Comes after Initialize, because it draws from the item data stored there.
        item->UpdateUI();
        views.emplace_back(item);
    }
    _listBetUIData[variant] = std::move(views);
}

// Returns a reference, so an unknown variant needs the static empty list rather than a temporary.
// The reference to a real list must not be kept past OnHideComplete, which clears the map.
const std::vector<Engine::Ref<DornvaleCreateTableItem>>& DornvaleCreateTablePopup::Items(int variant) const {
    static const std::vector<Engine::Ref<DornvaleCreateTableItem>> none;
    const auto found = _listBetUIData.find(variant);
    return found == _listBetUIData.end() ? none : found->second;
}

void DornvaleCreateTablePopup::SelectItem(DornvaleCreateTableItem* item) {
    if (!item || !item->ItemData || !item->ItemData->BetData) return;
    // Highlights are cleared only among the views of the entry's own variant, while _selectedItem
    // is single for the whole popup. With costs 100, 200 and 200, tapping the first 200 deselects
    // just the 100.
    const int variant = item->ItemData->BetData->VariantId;
    const int cost = CostOf(item);
    const auto& views = Items(variant);
    const bool listed = std::any_of(views.begin(), views.end(), [item](const auto& view) { return view.Get() == item; });
    if (listed) {
        // By cost: an entry of the same cost as the tapped one keeps its highlight.
        for (const auto& view : views)
            if (view && CostOf(view.Get()) != cost) view->Deselect();
    }
    // The cost is remembered per variant, so UpdateDefaultBet can find it again when that tab
    // returns.
    _selectedBetItem[variant] = cost;
    _selectedItem = item;
    UpdatePlayBtnUI();
}

void DornvaleCreateTablePopup::UpdatePlayBtnUI() {
    if (_playButton) _playButton->SetIsEnable(static_cast<bool>(_selectedItem));
}

void DornvaleCreateTablePopup::UpdateDefaultBet() {
    if (!_tabGroup) return;
    // A cost already chosen under this tab wins over any default.
    if (const auto last = _selectedBetItem.find(_tabGroup->Index()); last != _selectedBetItem.end()) {
        _defaultBet = last->second;
        return;
    }
    const auto catalogue = Catalogue();
    if (!catalogue) return;
    const int lobbyVariant = LobbyVariant();
    const auto bets = catalogue->GetGameBet(lobbyVariant);
    if (bets.empty() || !bets.front()) return;
    const auto* defaults = Core::SceneDefaultsPort::Instance();
    // The preset counts only if the variant has a bet of exactly that cost, otherwise the first
    // bet's cost is taken. With bets of 100 and 500 and a preset of 200, the default is 100; with
    // 100 and 200 it is 200.
    const int preset = defaults ? defaults->CreateTableBet() : 200;
    const bool hasPreset = std::any_of(bets.begin(), bets.end(), [preset](const auto& bet) { return bet && bet->Cost == preset; });
    _defaultBet = hasPreset ? preset : bets.front()->Cost;
    _selectedBetItem[lobbyVariant] = _defaultBet;
}

void DornvaleCreateTablePopup::OnTabIndexChanged(const void*, const Base::EventArgs&) { UpdateDefaultBet(); }

void DornvaleCreateTablePopup::OnClickPlay(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (!_selectedItem || !_selectedItem->ItemData || !_selectedItem->ItemData->BetData) return;
    // A reference into the selected entry's data, so everything needed from it is read before the
    // popup is hidden, as hiding ends with the selection dropped and the views destroyed.
    const DornvaleCreateTableItemData& data = *_selectedItem->ItemData;
    auto* popups = PopupManager::Instance();
    const auto& ws = Core::GlobalManager::wsManager();
    const auto credit = ws ? ws->GetModule<Com::Ombrix::WebService::Credit::CreditManager>() : nullptr;
    // An exact balance is enough: 200 chips pay for a bet of 200, while 199 open the NoMoney popup
    // and leave this one as it is. A missing credit module is treated like too few chips.
    if (!credit || credit->Chip() < data.BetData->Cost) {
        if (popups) popups->ShowPopup(PopupName::NoMoney);
        return;
    }
    const auto& sf = Core::GlobalManager::sfManager();
    if (const auto invitations = sf ? sf->GetModule<Smartfox::Invitation::InvitationManager>() : nullptr) {
        // The password follows the private flag at the moment of play, so the last press of the
        // mode button counts.
        const std::string password = data.IsPrivate ? std::string(Config::BuildSettings::PrivateTablePassword) : std::string();
        invitations->SendGameInvitation(_accountId, false, data.BetData->Id, password);
    }
    if (popups) popups->HidePopup(this, false, true);
    Helper::AnalyticsHelper::Instance().TrackCreateTableJoin();
}

void DornvaleCreateTablePopup::OnHideComplete() {
    BasePopup::OnHideComplete();
    // Dropped along with the views it points into; the next OnBeforeShow then finds no selection
    // and disables the play button.
    _selectedItem = nullptr;
    _selectedBetItem.clear();
    for (auto& [variant, list] : _listBetData) list.clear();
    _listBetData.clear();
    for (auto& [variant, views] : _listBetUIData) {
        // The game objects are destroyed before the lists are cleared, because these lists are how
        // the popup reaches them.
        for (const auto& view : views)
            if (view) Engine::Object::Destroy(view->GetGameObject());
        views.clear();
    }
    _listBetUIData.clear();
}

void DornvaleCreateTablePopup::SnapTo(DornvaleCreateTableItem* target) {
    if (!target || !_contentPanel || !_scrollRect) return;
    // The anchored position exists only on a RectTransform, so a plain transform is left unmoved.
    auto* content = dynamic_cast<Engine::Gui::RectTransform*>(_contentPanel.Get());
    if (!content) return;
    // Both positions are taken into the scroll area's local space, so their difference fits the
    // anchored position set below. With the content at (0, 0) and the entry at (0, -300), the
    // content is placed at (0, 300).
    const Engine::Vector3 from = _scrollRect->InverseTransformPoint(_contentPanel->Position());
    const Engine::Vector3 to = _scrollRect->InverseTransformPoint(target->GetTransform()->Position());
    content->SetAnchoredPosition({from.x - to.x, from.y - to.y});
}

} // namespace Com::Ombrix::Dornvale::View::Popup
