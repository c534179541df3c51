/*
 * Drives the lobby's main menu: the variant chooser, the side menu of popup buttons and the bet
 * carousel, along with the background that gives way to a table. A chosen variant is stored,
 * passed to the table manager and then announced, upon which MainMenu rebuilds the bet panel.
 * MainMenu also passes on show, hide and swipe calls to its parts. Modules are looked up at each
 * use and may be missing, in which case that step is skipped. The builders at the end create the
 * objects and fill the fields the views rely on.
 */
#include "screens/lobby/MainMenu.h"

#include "screens/lobby/DornvaleBetPanel.h"
#include "screens/lobby/LobbyBadges.h"
#include "screens/lobby/LobbyModules.h"

#include "ui/bar/BottomBar.h"
#include "ui/core/LoadScene.h"
#include "ui/core/PrefabKit.h"
#include "ui/core/TweenView.h"
#include "ui/panel/EnhancedSwipeEvent.h"
#include "ui/popup/PopupManager.h"
#include "ui/text/LocalizeTexts.h"

#include "core/sound/SoundManager.h"
#include "core/storage/StorageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/setting/DornvaleGameSettingManager.h"
#include "realtime/setting/GameSettingMessages.h"
#include "realtime/table/DornvaleTableManager.h"
#include "realtime/table/TableMessages.h"
#include "webservice/game/DornvaleGameManager.h"
#include "webservice/totem/TotemManager.h"

#include <string>
#include <vector>

namespace Com::Ombrix::View::Intro {

namespace {

using Dornvale::DORNVALE_GAME_VARIANT;
using Dornvale::DornvaleTableManager;
using Dornvale::WebService::Game::DornvaleGameManager;
using Storage::StorageKey;
using Storage::StorageManager;

// The id is cast to the enum without a check, so callers pass ids that come from the catalogue or
// from the select box filled from it. Without a table manager the choice is not passed on.
void SetTableVariant(int id) {
    if (const auto table = RealtimeModule<DornvaleTableManager>()) table->SetGameVariant(static_cast<DORNVALE_GAME_VARIANT>(id));
}

// A disabled group stays visible but dimmed, and it takes no touches. All three settings change
// together so that a faded button cannot be clicked.
void SetGroupEnabled(const Engine::Ref<Engine::Gui::CanvasGroup>& group, bool enabled) {
    if (!group) return;
    group->SetAlpha(enabled ? 1 : SubMenuIntro::_disableCanvasAlpha);
    group->SetBlocksRaycasts(enabled);
    group->SetInteractable(enabled);
}

} // namespace

// VariantButton

void VariantButton::OnInit() {
    BaseView::OnInit();
    InitVariantData();
}

// Restores the player's last variant, with EQUALZING as the default when none is stored. The
// catalogue has to confirm the id first; if it does not, or is absent, both the table and the
// select box are left as they are. Nothing is written back to storage here.
void VariantButton::InitVariantData() {
    const int stored = StorageManager::LoadInt(StorageKey::GameVariant, static_cast<int>(DORNVALE_GAME_VARIANT::EQUALZING));
    const auto catalogue = WebModule<DornvaleGameManager>();
    const auto variant = catalogue ? catalogue->GetVariantExist(stored) : std::nullopt;
    if (!variant) return;
    // The table gets the variant before the select box is filled, because InitVariantUI ends by
    // announcing the change.
    SetTableVariant(variant->Id);
    InitVariantUI(variant->Id);
}

// Fills the select box from the catalogue. The id is the value and the title the label, matched by
// position, so both lists are filled in the same loop. An empty catalogue leaves the box
// untouched.
void VariantButton::InitVariantUI(int variantId) {
    const auto catalogue = WebModule<DornvaleGameManager>();
    const auto variants = catalogue ? catalogue->Variants() : std::vector<WebService::Game::GameVariant>{};
    if (variants.empty() || !_variantSelectBox) return;
    std::vector<ControlValue> values;
    std::vector<std::string> labels;
    for (const auto& variant : variants) {
        values.emplace_back(variant.Id);
        labels.push_back(variant.Title);
    }
    _variantSelectBox->Init(std::move(values), std::move(labels));
    // Comes after Init, since the value can only be found among entries already in the box.
    _variantSelectBox->SetIndexByValue(variantId);
    OnVariantChange();
}

// Handles a choice made in the select box. Storage and table are updated before OnVariantChange,
// so whatever reacts to it already finds the new variant in both.
void VariantButton::OnVariantChanged(const void*, const EnhancedSelectBox::ChangeValueEventArgs& e) {
    // As gives null when the value is not an int, and the event is then ignored.
    const int* id = e.Value.As<int>();
    if (!id) return;
    StorageManager::Save(StorageKey::GameVariant, *id);
    SetTableVariant(*id);
    OnVariantChange();
    if (auto* sound = Sound::SoundManager::Instance()) sound->Play(Sound::SoundID::WindowPopup);
}

// Replaces the titles only, keeping the values and the current choice. The new labels match the
// values by position, so this relies on the catalogue keeping the order it had in InitVariantUI.
void VariantButton::OnReloadVariant(const void*, const Base::EventArgs&) {
    const auto catalogue = WebModule<DornvaleGameManager>();
    const auto variants = catalogue ? catalogue->Variants() : std::vector<WebService::Game::GameVariant>{};
    if (variants.empty() || !_variantSelectBox) return;
    std::vector<std::string> labels;
    for (const auto& variant : variants) labels.push_back(variant.Title);
    _variantSelectBox->UpdateLabel(std::move(labels));
}

// The message's content is not used: the box is emptied and refilled from the catalogue. Clearing
// first matters because InitVariantData returns early when the stored variant has no match, and
// the old entries would then stay on offer.
void VariantButton::RemoveVariantHandler(const void*, const Smartfox::Setting::VariantRemoveMessage&) {
    if (_variantSelectBox) _variantSelectBox->ClearAll();
    InitVariantData();
}

// Each source is tested on its own, so a missing module costs only its own event. Every Add here
// needs its matching Remove in OnRemoveEvent.
void VariantButton::OnAddEvent() {
    if (_variantSelectBox) _variantSelectBox->ChangeValueHandler.Add(this, &VariantButton::OnVariantChanged);
    if (const auto catalogue = WebModule<DornvaleGameManager>())
        catalogue->VariantReloadHandler.Add(this, &VariantButton::OnReloadVariant);
    if (const auto settings = RealtimeModule<Dornvale::DornvaleGameSettingManager>())
        settings->RemoveVariantHandler.Add(this, &VariantButton::RemoveVariantHandler);
}

void VariantButton::OnRemoveEvent() {
    if (_variantSelectBox) _variantSelectBox->ChangeValueHandler.Remove(this, &VariantButton::OnVariantChanged);
    if (const auto catalogue = WebModule<DornvaleGameManager>())
        catalogue->VariantReloadHandler.Remove(this, &VariantButton::OnReloadVariant);
    if (const auto settings = RealtimeModule<Dornvale::DornvaleGameSettingManager>())
        settings->RemoveVariantHandler.Remove(this, &VariantButton::RemoveVariantHandler);
}

// SubMenuIntro

void SubMenuIntro::OnInit() {
    BaseView::OnInit();
    AddEvent();
}

// Slides the column in from the left after the delay, then refreshes the inbox and totem buttons.
// The refresh happens even without a root, and it does not wait for the slide.
void SubMenuIntro::Show(float showDelay) {
    if (_root) {
        _root->SetActive(true);
        // Only the x of the marker is used, so the column keeps its height. As built below, it
        // travels from -260 to 140 in half a second.
        TweenView::MoveX(_root->GetTransform(), _showPos ? _showPos->LocalPosition().x : 0, 0.5f, true)
            ->SetEaseType(Engine::Tween::Ease::OutExpo)
            .SetDelay(showDelay)
            .Start();
    }
    UpdateInboxCount();
    UpdateTotemUI();
}

// Moves the column out but leaves it active. With isImmediately the slide has length 0, which is
// how MainMenu puts it away at start-up.
void SubMenuIntro::Hide(bool isImmediately) {
    if (!_root) return;
    TweenView::MoveX(_root->GetTransform(), _hidePos ? _hidePos->LocalPosition().x : 0, isImmediately ? 0 : 0.5f, true)
        ->Start();
}

// An empty inbox dims the button and stops its clicks; it is not removed from the column.
void SubMenuIntro::UpdateInboxCount() { SetGroupEnabled(_inboxCanvas, InboxCount() > 0); }

// Picks the icon and decides whether the totem button can be used. Without the module the totem
// counts as ordinary and the button is disabled, as it is when the reward is 0.
void SubMenuIntro::UpdateTotemUI() {
    const auto totem = WebModule<WebService::Totem::TotemManager>();
    _isSpecialTotem = totem && totem->IsSpecial();
    const std::size_t sprite = _isSpecialTotem ? 1 : 0;
    // Sprite 0 is the ordinary icon and sprite 1 the special one. The size test leaves the present
    // icon alone when the list is too short, for example a special totem with only one sprite.
    if (_totemIcon && sprite < _totemSprites.size()) _totemIcon->SetSprite(_totemSprites[sprite]);
    SetGroupEnabled(_totemCanvas, totem && totem->Reward() > 0);
}

// Watches whatever can change the two dimmed buttons, and the clicks of all four. FollowInbox
// takes true here and false in OnRemoveEvent, so the two calls must stay paired.
void SubMenuIntro::OnAddEvent() {
    FollowInbox(this, true);
    if (const auto totem = WebModule<WebService::Totem::TotemManager>()) {
        totem->RewardClaimedHandler.Add(this, &SubMenuIntro::OnTotemChanged);
        totem->RewardLoaded.Add(this, &SubMenuIntro::OnTotemChanged);
    }
    if (auto* switcher = LoadScene::Instance()) switcher->CompleteLoadSceneHandler.Add(this, &SubMenuIntro::OnSceneLoaded);
    if (_totemBtn) _totemBtn->ClickHandler.Add(this, &SubMenuIntro::OnTotemClick);
    if (_leaderBoardBtn) _leaderBoardBtn->ClickHandler.Add(this, &SubMenuIntro::OnLeagueClick);
    if (_questBtn) _questBtn->ClickHandler.Add(this, &SubMenuIntro::OnQuestClick);
    if (_inboxBtn) _inboxBtn->ClickHandler.Add(this, &SubMenuIntro::OnInboxClick);
}

void SubMenuIntro::OnRemoveEvent() {
    FollowInbox(this, false);
    if (const auto totem = WebModule<WebService::Totem::TotemManager>()) {
        totem->RewardClaimedHandler.Remove(this, &SubMenuIntro::OnTotemChanged);
        totem->RewardLoaded.Remove(this, &SubMenuIntro::OnTotemChanged);
    }
    if (auto* switcher = LoadScene::Instance())
        switcher->CompleteLoadSceneHandler.Remove(this, &SubMenuIntro::OnSceneLoaded);
    if (_totemBtn) _totemBtn->ClickHandler.Remove(this, &SubMenuIntro::OnTotemClick);
    if (_leaderBoardBtn) _leaderBoardBtn->ClickHandler.Remove(this, &SubMenuIntro::OnLeagueClick);
    if (_questBtn) _questBtn->ClickHandler.Remove(this, &SubMenuIntro::OnQuestClick);
    if (_inboxBtn) _inboxBtn->ClickHandler.Remove(this, &SubMenuIntro::OnInboxClick);
}

// The inbox and the reward may have changed while another scene was open, so both are read again
// on the return home. Other scenes are ignored.
void SubMenuIntro::OnSceneLoaded(const void*, const int& sceneId) {
    if (sceneId != SceneId::Home) return;
    UpdateInboxCount();
    UpdateTotemUI();
}

void SubMenuIntro::OnTotemClick(const void*, const ClickArgs&) { ShowPopupWhenOnline(PopupName::StartTotem); }
void SubMenuIntro::OnLeagueClick(const void*, const ClickArgs&) { ShowPopupWhenOnline(PopupName::League); }
void SubMenuIntro::OnQuestClick(const void*, const ClickArgs&) { ShowPopupWhenOnline(PopupName::Quest); }
void SubMenuIntro::OnInboxClick(const void*, const ClickArgs&) { ShowPopupWhenOnline(PopupName::Inbox); }

// MainMenu

void MainMenu::OnInit() {
    BaseView::OnInit();
    AddEvent();
    if (_subMenu) _subMenu->Init();
    if (_variatnBtn) _variatnBtn->Init();
    if (_betPanel) _betPanel->Init();
    Hide(true);
}

void MainMenu::OnAddEvent() {
    if (_variatnBtn) _variatnBtn->VariantChangeAct.Add(this, &MainMenu::OnVariantChanged);
}

void MainMenu::OnRemoveEvent() {
    if (_variatnBtn) _variatnBtn->VariantChangeAct.Remove(this, &MainMenu::OnVariantChanged);
}

// The counterpart of the AddEvent in OnInit: the subscription lasts from initialisation to
// destruction.
void MainMenu::OnDestroy() {
    BaseView::OnDestroy();
    RemoveEvent();
}

// The bets depend on the variant, so they are set up anew before the panel is redrawn; the other
// order would draw the previous variant's bets.
void MainMenu::OnVariantChanged(const void*, const Base::EventArgs&) {
    if (!_betPanel) return;
    _betPanel->InitBet();
    _betPanel->RefreshUI();
}

// The side menu and the bet panel get the same delay and so start together. The variant button is
// not part of the slide.
void MainMenu::Show(float showDelay) {
    if (_subMenu) _subMenu->Show(showDelay);
    if (_betPanel) _betPanel->Show(showDelay);
}

void MainMenu::Hide(bool immediately) {
    if (_subMenu) _subMenu->Hide(immediately);
    if (_betPanel) _betPanel->Hide(immediately);
}

// The cards follow the finger: a swipe to the left brings the next bet and one to the right the
// previous. Other directions are ignored.
void MainMenu::HandleSwipe(const SwipeEventArgs& e) {
    if (!_betPanel) return;
    if (e.Direction == DirectionSwipe::left) _betPanel->ShowNextBet();
    else if (e.Direction == DirectionSwipe::right) _betPanel->ShowPrevBet();
}

void MainMenu::UpdateUI() {
    if (_betPanel) _betPanel->ShowCurrentBetGroup(true);
}

// HomeSceneBackground

void HomeSceneBackground::OnEnable() {
    BaseView::OnEnable();
    AddEvent();
}

void HomeSceneBackground::OnAddEvent() {
    if (const auto table = RealtimeModule<DornvaleTableManager>()) {
        table->TableJoinHandler.Add(this, &HomeSceneBackground::OnTableJoin);
        table->TableLeaveHandler.Add(this, &HomeSceneBackground::OnTableLeave);
    }
}

void HomeSceneBackground::OnRemoveEvent() {
    if (const auto table = RealtimeModule<DornvaleTableManager>()) {
        table->TableJoinHandler.Remove(this, &HomeSceneBackground::OnTableJoin);
        table->TableLeaveHandler.Remove(this, &HomeSceneBackground::OnTableLeave);
    }
}

// Hides only _root. That should be a different object from the one holding this view, as
// BuildLobby arranges, so that the view itself remains active to bring the picture back in
// OnTableLeave.
void HomeSceneBackground::OnTableJoin(const void*, const Base::EventArgs&) {
    if (_root) _root->SetActive(false);
}

void HomeSceneBackground::OnTableLeave(const void*, const Smartfox::Table::LeaveTableArgs&) {
    if (_root) _root->SetActive(true);
}

// Builders

namespace {

using Engine::Gui::RectTransform;

constexpr Engine::Color ArrowColor{1, 0.84f, 0.3f, 1};

// Makes a square button for stepping through the variants. The image is fetched and used without a
// test, so Kit::Button has to supply one.
EnhancedButton* Arrow(const std::string& name, Engine::Transform* parent, float x, const std::string& caption) {
    EnhancedButton* button = Kit::Button(name, parent, {x, 0}, {70, 70});
    button->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetColor(ArrowColor);
    Engine::Gui::RichTextLabel* label = Kit::Label("Label", button->GetTransform(), {0, 0}, {70, 70});
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    label->SetText(caption);
    return button;
}

// Builds one entry for the select box, which receives this function as a prefab. The label and the
// canvas group are stored in the item view, since the box reaches its entries through that.
Engine::GameObject* VariantItem(Engine::Transform* container) {
    Engine::GameObject* item = Kit::Placed("VariantItem", container, {0, 0}, {360, 70});
    auto* view = item->AddComponent<EnhancedSelectBoxItem>();
    Engine::Gui::RichTextLabel* label = Kit::Label("Label", item->GetTransform(), {0, 0}, {360, 70});
    label->SetColor(Engine::Color::White());
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    view->RichLabel = label;
    view->canvas = item->AddComponent<Engine::Gui::CanvasGroup>();
    return item;
}

// Makes one button of the side column. The group argument is optional and is passed only for
// buttons that can be dimmed, the totem and the inbox; the new canvas group is written to the
// caller's field.
EnhancedButton* SideButton(const std::string& name, Engine::Transform* parent, float y, const std::string& key,
                           Engine::Ref<Engine::Gui::CanvasGroup>* group = nullptr) {
    EnhancedButton* button = Kit::Button(name, parent, {0, y}, {200, 90});
    // One line high and kept below the top corner, where the button's badge sits; small enough for
    // the French captions, the longest.
    Engine::Gui::RichTextLabel* label = Kit::Label("Label", button->GetTransform(), {0, -10}, {200, 46});
    label->SetFontSize(26);
    label->SetColor(Kit::ButtonTextColor);
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    Component::Localize::SetCaption(label, Component::Localize::Caption::Key(key));
    if (group) *group = button->GetGameObject()->AddComponent<Engine::Gui::CanvasGroup>();
    return button;
}

} // namespace

// Lays out a 560-wide strip: the select box covers -200 to 200, and the 70-wide arrows at -240 and
// 240 begin 5 beyond it and end 5 inside the strip.
VariantButton* BuildVariantButton(Engine::Transform* parent, Engine::Vector2 position) {
    Engine::GameObject* object = Kit::Placed("VariantButton", parent, position, {560, 80});
    object->AddComponent<Engine::Gui::Image>()->SetColor({0, 0, 0, 0.35f});
    auto* button = object->AddComponent<VariantButton>();
    Engine::GameObject* box = Kit::Placed("VariantSelect", object->GetTransform(), {0, 0}, {400, 80});
    auto* select = box->AddComponent<EnhancedSelectBox>();
    select->ViewContainer = box->GetTransform();
    // The chosen item (the first anchor) sits in the middle; the others wait out of sight.
    for (const float x : {0.0f, 2000.0f, 4000.0f, -2000.0f})
        select->_transforms.emplace_back(Kit::Placed("Anchor", box->GetTransform(), {x, 0}, {10, 10})->GetTransform());
    // Hands over the function and not a finished object, so the box can make as many entries as it
    // needs.
    select->BaseEnhandcedScrollBoxItem = Engine::Prefab("VariantItem", VariantItem);
    select->BackButton = Arrow("BackButton", object->GetTransform(), -240, "<");
    select->NextButton = Arrow("NextButton", object->GetTransform(), 240, ">");
    button->_variantSelectBox = select;
    return button;
}

// Builds the side column with its two resting places. The frame has no size and is anchored to the
// middle of the screen's left edge, so every x below is a distance from that edge.
SubMenuIntro* BuildSubMenuIntro(Engine::Transform* parent) {
    Engine::GameObject* object = Kit::Placed("SubMenu", parent, {0, 0}, {0, 0});
    RectTransform* frame = Kit::RectOf(object);
    frame->SetAnchorMin({0, 0.5f});
    frame->SetAnchorMax({0, 0.5f});
    auto* menu = object->AddComponent<SubMenuIntro>();
    // Markers and root share one parent, which makes their local x values comparable. At 140 the
    // 220-wide column covers 30 to 250; at -260 its right side is at -150, fully off the screen.
    menu->_showPos = Kit::Placed("ShowPos", object->GetTransform(), {140, 0}, {0, 0})->GetTransform();
    menu->_hidePos = Kit::Placed("HidePos", object->GetTransform(), {-260, 0}, {0, 0})->GetTransform();
    // Starts at the same x as HidePos, so the column is out of sight even before the first Hide.
    Engine::GameObject* root = Kit::Placed("Root", object->GetTransform(), {-260, 0}, {220, 460});
    menu->_root = root;
    Engine::Transform* column = root->GetTransform();
    // Four buttons, 90 high and 110 apart, leave gaps of 20 and reach from 210 down to -210,
    // within the root's 460.
    menu->_totemBtn = SideButton("TotemButton", column, 165, "LOBBY_MENU_FREE_CHIPS", &menu->_totemCanvas);
    // The icon is the button's own image, so a totem sprite replaces the whole button face.
    menu->_totemIcon = menu->_totemBtn->GetGameObject()->GetComponent<Engine::Gui::Image>();
    menu->_leaderBoardBtn = SideButton("LeagueButton", column, 55, "LOBBY_MENU_LEAGUE");
    menu->_questBtn = SideButton("QuestButton", column, -55, "LOBBY_MENU_QUESTS");
    menu->_inboxBtn = SideButton("InboxButton", column, -165, "LOBBY_MENU_INBOX", &menu->_inboxCanvas);
    return menu;
}

} // namespace Com::Ombrix::View::Intro
