/*
 * Drives the lobby's arena tile, a switching panel whose pages announce the arenas, offer a choice
 * of two modes and show a running search. BuildArenaPanel creates the pages in that order and
 * gives each its widget; ArenaPanel picks a page when search events arrive and hides them all when
 * no arena is available. The pages also step forward and back themselves, and a chosen mode is
 * made the active arena before the arena popup opens. Apart from the copy behind the mode buttons,
 * arena and search state stay in two modules that are looked up at each use.
 */
#include "screens/lobby/ArenaLobbyWidgets.h"

#include "screens/lobby/LobbyModules.h"

#include "ui/controls/LabelButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/panel/PanelPrefabs.h"
#include "ui/panel/SwitchingPanel.h"
#include "ui/popup/PopupManager.h"

#include "core/language/LanguageManager.h"
#include "core/utils/DateTimeUtils.h"
#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectMask2D.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/arena/ArenaManager.h"
#include "realtime/data/DisconnectType.h"
#include "webservice/arena/ArenaManager.h"

#include <string>

namespace Com::Ombrix::View::Widget {

namespace {

using RestArena = WebService::Arena::ArenaManager;
using GameArena = Smartfox::Arena::ArenaManager;

// The modules are fetched at each use and not stored, so callers have to check the result for null
// every time.
std::shared_ptr<RestArena> Arenas() { return Intro::WebModule<RestArena>(); }
std::shared_ptr<GameArena> Search() { return Intro::RealtimeModule<GameArena>(); }

int ArenaCount() {
    // A missing module counts as no arenas, which makes CheckAvailableArena hide the tile.
    const auto arenas = Arenas();
    return arenas ? arenas->GetArenaCount() : 0;
}

void OpenArenaPopup() {
    // The popup is opened without naming an arena, so a mode chosen in the tile has to be made
    // active first, as ShowArenaPopup does.
    if (auto* popups = PopupManager::Instance()) popups->ShowPopup(PopupName::Arena);
}

// The key with the variant in place of "{0}", translated.
std::string VariantText(const char* key, int variantId) { return Language::Translate(Base::Format(key, variantId)); }

void SetText(const Engine::Ref<Engine::Gui::RichTextLabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

} // namespace

// ArenaAnnounceWidget

void ArenaAnnounceWidget::Start() {
    Init();
    AddEvent();
}

void ArenaAnnounceWidget::OnAddEvent() {
    if (OpenArenaPopupButton) OpenArenaPopupButton->ClickHandler.Add(this, &ArenaAnnounceWidget::OnClickOpenArenaPopup);
    if (const auto arenas = Arenas()) arenas->CompleteLoadArenaHandler.Add(this, &ArenaAnnounceWidget::OnCompleteLoadArena);
}

void ArenaAnnounceWidget::OnRemoveEvent() {
    if (OpenArenaPopupButton)
        OpenArenaPopupButton->ClickHandler.Remove(this, &ArenaAnnounceWidget::OnClickOpenArenaPopup);
    if (const auto arenas = Arenas())
        arenas->CompleteLoadArenaHandler.Remove(this, &ArenaAnnounceWidget::OnCompleteLoadArena);
}

void ArenaAnnounceWidget::UpdateSubtitleText() {
    const auto arenas = Arenas();
    const WebService::Arena::ArenaItem* active = arenas ? arenas->Item() : nullptr;
    // The subtitle names a mode only if it is the sole one: variant 2 then looks up
    // "ARENA_ANNOUNCE_WIDGET_SUBTITLE_MODE_2". With several arenas no single variant describes the
    // choice, and without an active one there is no variant to name, so the general text is used.
    if (ArenaCount() == 1 && active)
        SetText(Subtitle, VariantText("ARENA_ANNOUNCE_WIDGET_SUBTITLE_MODE_{0}", active->VariantId));
    else
        SetText(Subtitle, Language::Translate("ARENA_ANNOUNCE_WIDGET_SUBTITLE"));
}

void ArenaAnnounceWidget::OnClickOpenArenaPopup(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (!Intro::HasInternet()) return;
    // A single arena leaves nothing to choose, so the popup opens at once; otherwise the tile
    // moves on to the mode choice, which BuildArenaPanel places right after this page.
    if (ArenaCount() == 1) OpenArenaPopup();
    else if (SwitchingPanelItem) SwitchingPanelItem->GoNext();
}

// ArenaSelectModeWidget

ArenaSelectModeWidget::ArenaSelectModeWidget()
    : goBackItemTimer(static_cast<float>(GO_BACK_ITEM_DELAY), 1, [this](Helper::TimerManager::Timer&) { OnUpdateTimer(); }) {}

void ArenaSelectModeWidget::Start() {
    Init();
    AddEvent();
}

void ArenaSelectModeWidget::OnAddEvent() {
    if (SwitchingPanelItem) SwitchingPanelItem->OnShowHandler.Add(this, &ArenaSelectModeWidget::OnShow);
    if (SelectFirstModeButton) SelectFirstModeButton->ClickHandler.Add(this, &ArenaSelectModeWidget::OnClickFirst);
    if (SelectSecondModeButton) SelectSecondModeButton->ClickHandler.Add(this, &ArenaSelectModeWidget::OnClickSecond);
    if (const auto search = Search()) search->StartFindingMatchHandler.Add(this, &ArenaSelectModeWidget::OnStartFindingMatch);
}

void ArenaSelectModeWidget::OnRemoveEvent() {
    if (SwitchingPanelItem) SwitchingPanelItem->OnShowHandler.Remove(this, &ArenaSelectModeWidget::OnShow);
    if (SelectFirstModeButton) SelectFirstModeButton->ClickHandler.Remove(this, &ArenaSelectModeWidget::OnClickFirst);
    if (SelectSecondModeButton) SelectSecondModeButton->ClickHandler.Remove(this, &ArenaSelectModeWidget::OnClickSecond);
    if (const auto search = Search())
        search->StartFindingMatchHandler.Remove(this, &ArenaSelectModeWidget::OnStartFindingMatch);
}

void ArenaSelectModeWidget::OnShowPanel() {
    // Resetting before starting gives each showing the full delay, even if the timer was still
    // running from the one before.
    goBackItemTimer.ResetTimer();
    goBackItemTimer.StartTimer();
    const auto arenas = Arenas();
    // The list is copied here, so a click resolves to the arena named on its button even if the
    // module's list has changed by then. The first two arenas get a button, and further ones are
    // not offered.
    _items = arenas ? arenas->GetAllArena() : std::vector<WebService::Arena::ArenaItem>{};
    if (!_items.empty()) SetText(_firstModeLabel, VariantText("ARENA_MODE_{0}", _items[0].VariantId));
    if (_items.size() >= 2) SetText(_secondModeLabel, VariantText("ARENA_MODE_{0}", _items[1].VariantId));
}

void ArenaSelectModeWidget::OnUpdateTimer() {
    // Only while the choice still shows: once the panel hid it or moved on (a lost connection, a
    // search), stepping back from there would bring up an item nothing asked for.
    if (SwitchingPanelItem && IsShownItem()) SwitchingPanelItem->GoBack();
}

bool ArenaSelectModeWidget::IsShownItem() const {
    // SwitchingPanelItem is used unchecked, so the caller has to test it first, as OnUpdateTimer
    // does. The panel is looked for on the direct parent alone; without one the item counts as
    // shown, which lets the timer step back.
    const Engine::Transform* parent = SwitchingPanelItem->GetTransform()->Parent();
    const auto* panel = parent ? parent->GetGameObject()->GetComponent<View::SwitchingPanel>() : nullptr;
    if (!panel) return true;
    const int index = panel->CurrentIndex();
    // Both ends of the range are checked before the index is used, so a panel that stands on no
    // item gives false and not a read outside the vector.
    return index >= 0 && index < static_cast<int>(panel->SwitchingItems.size()) &&
           panel->SwitchingItems[index] == SwitchingPanelItem;
}

// -1 stands for a button without an arena. ShowArenaPopup hands it to SetActiveArena like any
// other id and shows the error message if it is refused.
int ArenaSelectModeWidget::ArenaIdAt(std::size_t index) const { return index < _items.size() ? _items[index].Id : -1; }

void ArenaSelectModeWidget::ChooseMode(std::size_t index) {
    // The tile steps back first, so it has left the choice by the time the popup opens. Stopping
    // the timer cancels the automatic step back, which the click has already done.
    if (SwitchingPanelItem) SwitchingPanelItem->GoBack();
    goBackItemTimer.StopTimer();
    ShowArenaPopup(ArenaIdAt(index));
}

void ArenaSelectModeWidget::OnClickFirstModeButton() { ChooseMode(0); }

void ArenaSelectModeWidget::OnClickSecondModeButton() { ChooseMode(1); }

void ArenaSelectModeWidget::ShowArenaPopup(int arenaId) {
    const auto arenas = Arenas();
    // The popup opens only after SetActiveArena has accepted the id. A missing module and a
    // refused id both end in the error message.
    if (arenas && arenas->SetActiveArena(arenaId)) OpenArenaPopup();
    else if (auto* popups = PopupManager::Instance()) popups->ShowLocalizedErrorMessage("MESSAGE_ARENA_MODE_NOT_FOUND");
}

// ArenaLoadingWidget

void ArenaLoadingWidget::Start() {
    Init();
    AddEvent();
}

void ArenaLoadingWidget::OnAddEvent() {
    if (OpenArenaPopupButton) OpenArenaPopupButton->ClickHandler.Add(this, &ArenaLoadingWidget::OnClickOpen);
    if (SwitchingPanelItem) SwitchingPanelItem->OnShowHandler.Add(this, &ArenaLoadingWidget::OnShow);
    if (const auto search = Search()) {
        // The widget has no clock of its own; this event moves the counter.
        search->FindingMatchUpdateTimeHandler.Add(this, &ArenaLoadingWidget::OnUpdateTime);
        search->ArenaMatchReadyHandler.Add(this, &ArenaLoadingWidget::OnMatchReady);
    }
}

void ArenaLoadingWidget::OnRemoveEvent() {
    if (OpenArenaPopupButton) OpenArenaPopupButton->ClickHandler.Remove(this, &ArenaLoadingWidget::OnClickOpen);
    if (SwitchingPanelItem) SwitchingPanelItem->OnShowHandler.Remove(this, &ArenaLoadingWidget::OnShow);
    if (const auto search = Search()) {
        search->FindingMatchUpdateTimeHandler.Remove(this, &ArenaLoadingWidget::OnUpdateTime);
        search->ArenaMatchReadyHandler.Remove(this, &ArenaLoadingWidget::OnMatchReady);
    }
}

void ArenaLoadingWidget::GetArenaMode() {
    const auto arenas = Arenas();
    // Without an active arena the title keeps its last text.
    if (const WebService::Arena::ArenaItem* active = arenas ? arenas->Item() : nullptr)
        SetText(Title, VariantText("ARENA_MODE_VARIANT_{0}", active->VariantId));
}

void ArenaLoadingWidget::OnShowPanel() {
    GetArenaMode();
    const auto search = Search();
    // The elapsed time comes from the module, so a page opened in the middle of a search shows it
    // at once and does not wait for the next time event. Without the module the counter shows 0.
    WriteTime(search ? search->FindMatchTime() : 0);
}

void ArenaLoadingWidget::OnStartFindingMatch() { WriteTime(0); }

void ArenaLoadingWidget::WriteTime(int seconds) { SetText(TimeCounter, Utils::DateTimeUtils::GetMinute(seconds)); }

void ArenaLoadingWidget::OnClickOpen(const void*, const EnhancedButton::PointerEventDataEventArgs&) { OpenArenaPopup(); }

void ArenaLoadingWidget::OnUpdateTime(const void*, const Smartfox::Arena::ArenaFindMatchTimerUpdateArgs& e) {
    WriteTime(e.Time);
}

// ArenaPanel

void ArenaPanel::OnInit() {
    BaseView::OnInit();
    if (SwitchingPanel) {
        // The switching panel is initialised before its pages are hidden, and events are bound
        // last, so a handler finds it ready with no page showing. A SwitchingPanel assigned after
        // this point would miss both steps.
        SwitchingPanel->Init();
        SwitchingPanel->HideAllItems(true);
    }
    AddEvent();
}

void ArenaPanel::Show() {
    if (Intro::HasInternet()) CheckAvailableArena();
}

void ArenaPanel::Hide() {
    if (SwitchingPanel) SwitchingPanel->HideAllItems(false);
}

void ArenaPanel::CheckAvailableArena() {
    if (ArenaCount() > 0) {
        if (SwitchingPanel) SwitchingPanel->Show();
    } else {
        Hide();
    }
}

void ArenaPanel::ShowItem(int index) {
    if (SwitchingPanel) SwitchingPanel->ShowItem(index);
}

void ArenaPanel::OnCannotStartMatch(const void*, const Smartfox::Arena::CannotStartGameArgs& e) {
    // The page changes only if IsContinue is set; otherwise this handler leaves the tile as it is.
    if (e.IsContinue) ShowItem(LoadingItem);
}

void ArenaPanel::OnStatusCheck(const void*, const Smartfox::Arena::StatusCheckArgs& e) {
    // The reported state decides alone: a search under way brings up the loading page, and
    // anything else the announce page, even if the mode choice was showing.
    ShowItem(e.Message.IsFidingMatch ? LoadingItem : AnnounceItem);
}

void ArenaPanel::OnAddEvent() {
    // Three events share OnArenasChanged, two here and the live connection below, so it has to be
    // removed from each of them separately. A subscription added here needs its counterpart in
    // OnRemoveEvent.
    if (const auto arenas = Arenas()) {
        arenas->ArenaUpdateStatusHandler.Add(this, &ArenaPanel::OnArenasChanged);
        arenas->ArenaRemovedHandler.Add(this, &ArenaPanel::OnArenaRemoved);
        arenas->CompleteLoadArenaHandler.Add(this, &ArenaPanel::OnArenasChanged);
    }
    if (const auto& sf = Core::GlobalManager::sfManager()) {
        sf->DisconnectHandler.Add(this, &ArenaPanel::OnDisconnect);
        sf->ConnectionLostHandler.Add(this, &ArenaPanel::OnConnectionLost);
        sf->ConnectionLiveHandler.Add(this, &ArenaPanel::OnArenasChanged);
    }
    if (const auto search = Search()) {
        search->StartFindingMatchHandler.Add(this, &ArenaPanel::OnStartFindingMatch);
        search->StopFindingMatchHandler.Add(this, &ArenaPanel::OnStopFindingMatch);
        search->ArenaMatchReadyHandler.Add(this, &ArenaPanel::OnMatchReady);
        search->CannotStartMatchHandler.Add(this, &ArenaPanel::OnCannotStartMatch);
        search->StatusCheckHandler.Add(this, &ArenaPanel::OnStatusCheck);
    }
}

void ArenaPanel::OnRemoveEvent() {
    if (const auto arenas = Arenas()) {
        arenas->ArenaUpdateStatusHandler.Remove(this, &ArenaPanel::OnArenasChanged);
        arenas->ArenaRemovedHandler.Remove(this, &ArenaPanel::OnArenaRemoved);
        arenas->CompleteLoadArenaHandler.Remove(this, &ArenaPanel::OnArenasChanged);
    }
    if (const auto& sf = Core::GlobalManager::sfManager()) {
        sf->DisconnectHandler.Remove(this, &ArenaPanel::OnDisconnect);
        sf->ConnectionLostHandler.Remove(this, &ArenaPanel::OnConnectionLost);
        sf->ConnectionLiveHandler.Remove(this, &ArenaPanel::OnArenasChanged);
    }
    if (const auto search = Search()) {
        search->StartFindingMatchHandler.Remove(this, &ArenaPanel::OnStartFindingMatch);
        search->StopFindingMatchHandler.Remove(this, &ArenaPanel::OnStopFindingMatch);
        search->ArenaMatchReadyHandler.Remove(this, &ArenaPanel::OnMatchReady);
        search->CannotStartMatchHandler.Remove(this, &ArenaPanel::OnCannotStartMatch);
        search->StatusCheckHandler.Remove(this, &ArenaPanel::OnStatusCheck);
    }
}

// The builder

namespace {

constexpr Engine::Color PageColor{0.16f, 0.2f, 0.38f, 1};

Engine::Gui::RichTextLabel* WhiteLabel(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                                       Engine::Vector2 size) {
    Engine::Gui::RichTextLabel* label = Kit::Label(name, parent, position, size);
    label->SetColor(Engine::Color::White());
    return label;
}

// The page's backdrop, stretched behind what the page shows.
void Backdrop(Engine::Transform* page) {
    Engine::GameObject* back = Kit::Stretched("Background", page);
    back->AddComponent<Engine::Gui::Image>()->SetColor(PageColor);
}

Engine::Gui::RichTextLabel* CentredLabel(EnhancedLabelButton* button, const std::string& text) {
    // The label is returned so that a caller can keep it and change the text later, as the mode
    // buttons need.
    Engine::Gui::RichTextLabel* label = button->Label();
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    label->SetText(text);
    return label;
}

} // namespace

ArenaPanel* BuildArenaPanel(Engine::Transform* parent, Engine::Vector2 position, Engine::Vector2 size) {
    // Nothing in this function calls Init on the panel. ArenaPanel::OnInit prepares the pages
    // through SwitchingPanel, so it has to run after that field is filled below.
    Engine::GameObject* root = Kit::Placed("ArenaPanel", parent, position, size);
    auto* panel = root->AddComponent<ArenaPanel>();
    View::SwitchingPanel* switching = Prefabs::BuildSwitchingPanel(root->GetTransform(), size, 3);
    // The items slide out past the panel's edge; what is outside it is not drawn.
    switching->GetGameObject()->AddComponent<Engine::Gui::RectMask2D>();
    panel->SwitchingPanel = switching;
    const float w = size.x, h = size.y;

    // The page order carries meaning: GoNext on the announce page leads to index 1 and GoBack
    // returns from there, and ArenaPanel addresses pages by index too.
    Engine::Transform* announcePage = switching->SwitchingItems[0]->GetTransform();
    announcePage->GetGameObject()->SetName("Announce");
    Backdrop(announcePage);
    auto* announce = announcePage->GetGameObject()->AddComponent<ArenaAnnounceWidget>();
    announce->SwitchingPanelItem = switching->SwitchingItems[0];
    // Taking positions as centres, the subtitle spans -0.45w to 0.17w and the button 0.21w to
    // 0.45w, which leaves 0.04w between them. A change to one width has to keep that gap.
    announce->Subtitle = WhiteLabel("Subtitle", announcePage, {-w * 0.14f, 0}, {w * 0.62f, h * 0.6f});
    EnhancedLabelButton* open = Kit::LabelledButton("OpenArenaPopupButton", announcePage, {w * 0.33f, 0}, {w * 0.24f, h * 0.5f});
    CentredLabel(open, ">");
    announce->OpenArenaPopupButton = open->Button;

    Engine::Transform* selectPage = switching->SwitchingItems[1]->GetTransform();
    selectPage->GetGameObject()->SetName("SelectMode");
    Backdrop(selectPage);
    auto* select = selectPage->GetGameObject()->AddComponent<ArenaSelectModeWidget>();
    select->SwitchingPanelItem = switching->SwitchingItems[1];
    // Each button is 0.42w wide around plus or minus 0.24w, so it reaches from 0.03w to 0.45w on
    // its side, with 0.06w between the two.
    EnhancedLabelButton* first = Kit::LabelledButton("SelectFirstModeButton", selectPage, {-w * 0.24f, 0}, {w * 0.42f, h * 0.6f});
    EnhancedLabelButton* second = Kit::LabelledButton("SelectSecondModeButton", selectPage, {w * 0.24f, 0}, {w * 0.42f, h * 0.6f});
    select->SelectFirstModeButton = first->Button;
    select->SelectSecondModeButton = second->Button;
    // The mode buttons stay blank until OnShowPanel writes the names.
    select->_firstModeLabel = CentredLabel(first, "");
    select->_secondModeLabel = CentredLabel(second, "");

    Engine::Transform* loadingPage = switching->SwitchingItems[2]->GetTransform();
    loadingPage->GetGameObject()->SetName("Loading");
    Backdrop(loadingPage);
    auto* loading = loadingPage->GetGameObject()->AddComponent<ArenaLoadingWidget>();
    loading->SwitchingPanelItem = switching->SwitchingItems[2];
    // Title and time are stacked: heights of 0.35h around plus and minus 0.2h end 0.025h from the
    // middle, which leaves 0.05h between the two lines.
    loading->Title = WhiteLabel("Title", loadingPage, {-w * 0.14f, h * 0.2f}, {w * 0.62f, h * 0.35f});
    loading->TimeCounter = WhiteLabel("TimeCounter", loadingPage, {-w * 0.14f, -h * 0.2f}, {w * 0.62f, h * 0.35f});
    EnhancedLabelButton* openSearch = Kit::LabelledButton("OpenArenaPopupButton", loadingPage, {w * 0.33f, 0}, {w * 0.24f, h * 0.5f});
    CentredLabel(openSearch, ">");
    loading->OpenArenaPopupButton = openSearch->Button;
    return panel;
}

} // namespace Com::Ombrix::View::Widget
