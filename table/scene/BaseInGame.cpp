/*
 * Runs the table screen's lifetime and routes its buttons and game events. BaseInGame registers
 * itself as the current view in Awake, then OnInit prepares the seats and turns Ready on once they
 * are bound. Both exit buttons and the back button end in ExitGame, which either asks for
 * confirmation or quits. The button views find the screen through BaseInGame::Instance, so an exit
 * click does nothing while no table is current. Modules are looked up at the moment of use and
 * tested, because one may be absent.
 */
#include "table/scene/BaseInGame.h"

#include "table/TableModules.h"
#include "table/chat/InGameChat.h"
#include "table/scene/BasePlayer.h"
#include "ui/core/TweenView.h"
#include "ui/popup/PopupManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/language/LanguageManager.h"
#include "core/port/SessionPort.h"
#include "core/sound/SoundManager.h"
#include "offline/BaseServerOffline.h"
#include "platform/base/Table.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "realtime/game/common/BaseGameManager.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "realtime/table/TableManager.h"

#include <functional>
#include <stdexcept>

namespace Com::Ombrix::View {

using InGame::Module;
using Smartfox::Game::Common::BaseGameManager;
using Smartfox::Table::TableManager;
using Smartfox::Table::TableStatus;

namespace {

// Without a language manager the key itself is returned, so the popup still has some text.
std::string Translate(const std::string& key) {
    const auto& language = Core::GlobalManager::languageManager();
    return language ? language->Get(key) : key;
}

// A missing game module counts as online, so the buttons are hidden only when a game is known to
// be offline.
bool GameIsOnline() {
    const auto game = Module<BaseGameManager>();
    return !(game && game->IsOffline);
}

void SetShown(EnhancedButton* button, bool shown) {
    if (button) button->GetGameObject()->SetActive(shown);
}

} // namespace

// ---- BaseInGame ----

void BaseInGame::Awake() {
    SetCurrent(this);
    Ready = false;
}

void BaseInGame::OnDestroy() {
    BaseTableView::OnDestroy();
    // The next screen may already have registered itself in its own Awake, so the current view is
    // cleared only while it is still this one.
    if (Current() == this) SetCurrent(nullptr);
    Ready = false;
    // Effects such as a seat's turn ticking belong to the global sound manager, not to this view,
    // so they have to be stopped here.
    if (auto* sound = Core::GlobalManager::soundManager()) sound->StopAllFx();
}

void BaseInGame::OnInit() {
    BaseSceneView::OnInit();
    Helper::AnalyticsHelper::Instance().TrackInGameScreenOpen();
    Helper::AnalyticsHelper::Instance().TrackInGameScreen();
    // Seats are initialised before OnInitPlayer gives them their records, because binding a seat
    // at once subscribes its events and resets its display.
    for (const auto& seat : Players)
        if (seat) seat->Init();
    OnInitPlayer();
    // Set only after the binding: if OnInitPlayer throws, Ready stays false.
    Ready = true;
    const auto game = Module<BaseGameManager>();
    if (game && game->IsOffline) StartCoroutine(ThreadInitOfflineMode());
}

// An override must not call this version either, because the uncaught exception would leave OnInit
// before Ready is set.
void BaseInGame::OnInitPlayer() { throw std::logic_error(INIT_PLAYER_ERROR); }

// Sets up the offline server on the first resume, then starts it OFFLINE_START_DELAY seconds
// later. The module is looked up again after each wait, so a game that has gone meanwhile is
// skipped and no shared pointer held across a co_yield keeps it alive.
Base::Enumerator BaseInGame::ThreadInitOfflineMode() {
    co_yield nullptr;
    if (const auto game = Module<BaseGameManager>()) game->InitOfflineMode(ServerOffline::BaseServerOffline::Instance.Get());
    co_yield Engine::WaitForSeconds{OFFLINE_START_DELAY};
    if (const auto game = Module<BaseGameManager>()) game->StarServerOffline();
}

// Each Add has a Remove with the same target and method in OnRemoveEvent, so a new subscription
// belongs in both.
void BaseInGame::OnAddEvent() {
    BaseSceneView::OnAddEvent();
    if (const auto game = Module<BaseGameManager>()) {
        game->GameEndHandler.Add(this, &BaseInGame::OnGameEndHandler);
        game->PlayerInactiveHandler.Add(this, &BaseInGame::OnPlayerInactive);
    }
    if (const auto table = Module<TableManager>()) table->TableLeaveHandler.Add(this, &BaseInGame::OnTableLeave);
    if (auto* controller = Core::SessionPort::Instance())
        controller->BackButtonInGame().Add(this, &BaseInGame::OnBackButton);
}

void BaseInGame::OnRemoveEvent() {
    BaseSceneView::OnRemoveEvent();
    if (const auto game = Module<BaseGameManager>()) {
        game->GameEndHandler.Remove(this, &BaseInGame::OnGameEndHandler);
        game->PlayerInactiveHandler.Remove(this, &BaseInGame::OnPlayerInactive);
    }
    if (const auto table = Module<TableManager>()) table->TableLeaveHandler.Remove(this, &BaseInGame::OnTableLeave);
    if (auto* controller = Core::SessionPort::Instance())
        controller->BackButtonInGame().Remove(this, &BaseInGame::OnBackButton);
}

void BaseInGame::ExitGame() {
    const auto game = Module<BaseGameManager>();
    const auto table = Module<TableManager>();
    if (!game) return;
    // An arena game asks until GameEnded, whatever the table's status, while a plain online table
    // asks only while its status is Playing. An online player outside an arena whose table is in
    // another status therefore goes straight to Quit. Without a table module the first two tests
    // are false, and only an unfinished offline game asks.
    const bool arenaGame = table && table->HasJoinedArena && !game->GameEnded;
    const bool onlineGame = !game->IsOffline && table && table->Status() == TableStatus::Playing;
    const bool offlineGame = game->IsOffline && !game->GameEnded;
    if (arenaGame || onlineGame || offlineGame) {
        // The base ShowPopUpComfirm is empty, so the override has to carry out the leaving itself:
        // this path returns without Quit.
        ShowPopUpComfirm();
        return;
    }
    game->Quit();
}

void BaseInGame::OnGameEndHandler(const void*, const Smartfox::Game::GameEndEventArgs&) {
    // The inactivity notice is shown under the same popup name, so the end of the game closes it
    // too.
    if (auto* popups = PopupManager::Instance()) popups->HidePopup(PopupName::Message, false, true);
}

void BaseInGame::OnTableLeave(const void*, const Smartfox::Table::LeaveTableArgs&) {
    auto* popups = PopupManager::Instance();
    if (popups && popups->IsActive(PopupName::Message)) popups->HidePopup(PopupName::Message, false, true);
}

void BaseInGame::OnPlayerInactive(const void*, const Base::EventArgs&) {
    const auto game = Module<BaseGameManager>();
    // No notice is shown while the game has Reconnect set.
    if (!game || game->Reconnect) return;
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    // The popup can outlive the game, so its handler holds a weak pointer. It does not keep the
    // module alive, and once the module is gone the handler does nothing.
    std::weak_ptr<BaseGameManager> weakGame = game;
    std::function<void()> rejoin = [weakGame] {
        if (const auto g = weakGame.lock()) g->RejoinGame();
    };
    popups->ShowPopup(PopupName::Message, Base::Table{{"title", Translate("MESSAGE_POPUP_INACTIVE_TITLE")},
                                                      {"content", Translate("MESSAGE_POPUP_INACTIVE_CONTENT")},
                                                      {"notSupportBack", true},
                                                      {"handler", rejoin}});
}

void BaseInGame::OnBackButton(const void*, const Base::EventArgs&) { ExitGame(); }

// ---- TopRight ----

void TopRight::OnEnable() {
    BaseView::OnEnable();
    // The online test is made only on enabling, so a change of mode shows the next time the bar is
    // enabled.
    const bool online = GameIsOnline();
    if (ChatButton) ChatButton->SetIsEnable(online);
    SetShown(ChatButton.Get(), online);
    SetShown(ExitButton.Get(), online);
}

void TopRight::OnAddEvent() {
    BaseView::OnAddEvent();
    if (ExitButton) ExitButton->ClickHandler.Add(this, &TopRight::OnClickExit);
    if (ChatButton) ChatButton->ClickHandler.Add(this, &TopRight::OnClickChat);
}

void TopRight::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (ExitButton) ExitButton->ClickHandler.Remove(this, &TopRight::OnClickExit);
    if (ChatButton) ChatButton->ClickHandler.Remove(this, &TopRight::OnClickChat);
}

void TopRight::OnClickExit(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (BaseInGame* table = BaseInGame::Instance()) table->ExitGame();
}

void TopRight::OnClickChat(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    InGame::InGameChat* chat = InGame::InGameChat::Instance();
    if (!chat) return;
    // The chat's own state decides, not a flag kept here, so a chat closed by other means opens on
    // the next press.
    if (chat->Showed()) chat->Hide(false);
    else chat->Show();
}

// ---- ButtonControl ----

void ButtonControl::OnEnable() {
    BaseView::OnEnable();
    SetShown(ExitButton.Get(), GameIsOnline());
}

void ButtonControl::OnDestroy() {
    BaseView::OnDestroy();
    // Undoes the AddEvent made in Start.
    RemoveEvent();
}

void ButtonControl::OnAddEvent() {
    BaseView::OnAddEvent();
    if (ExitButton) ExitButton->ClickHandler.Add(this, &ButtonControl::OnClickExit);
    // If there is no Dornvale module, only the click and the table join are subscribed and the
    // button does not shrink at a game's end.
    if (const auto game = Module<Smartfox::Game::Dornvale::DornvaleGameManager>())
        game->DornvaleGameEndHandler.Add(this, &ButtonControl::OnGameEnd);
    if (const auto table = Module<TableManager>()) table->TableJoinHandler.Add(this, &ButtonControl::OnTableJoin);
}

void ButtonControl::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (ExitButton) ExitButton->ClickHandler.Remove(this, &ButtonControl::OnClickExit);
    if (const auto game = Module<Smartfox::Game::Dornvale::DornvaleGameManager>())
        game->DornvaleGameEndHandler.Remove(this, &ButtonControl::OnGameEnd);
    if (const auto table = Module<TableManager>()) table->TableJoinHandler.Remove(this, &ButtonControl::OnTableJoin);
}

void ButtonControl::OnClickExit(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (BaseInGame* table = BaseInGame::Instance()) table->ExitGame();
}

void ButtonControl::OnGameEnd(const void*, const Smartfox::Game::Dornvale::DornvaleGameEndArgs&) {
    EnhancedButton* button = ExitButton.Get();
    // A button already at zero on all three axes has nothing left to shrink.
    if (!button || button->GetTransform()->LocalScale() == Engine::Vector3{0, 0, 0}) return;
    Engine::Transform* transform = button->GetTransform();
    // Only x and y shrink, and z keeps its value. After a zoom-in, which ends at (1, 1, 0), the
    // button reaches (0, 0, 0) and the next game end returns at the test above. From (1, 1, 1) it
    // ends at (0, 0, 1).
    TweenView::ScaleTo(transform, Engine::Vector3{0, 0, transform->LocalScale().z}, ZOOM_TIME)
        ->SetEaseType(Engine::Tween::Ease::OutQuint)
        .SetMulti(true)
        .Start();
}

void ButtonControl::OnTableJoin(const void*, const Base::EventArgs&) {
    EnhancedButton* button = ExitButton.Get();
    if (!button) return;
    // OnEnable may have hidden the button, and the zoom would then run on an inactive object.
    if (!button->GetGameObject()->ActiveSelf()) button->GetGameObject()->SetActive(true);
    Engine::Transform* transform = button->GetTransform();
    // A button still at (1, 1, 1) needs no zoom. Any other scale, including the (1, 1, 0) left by
    // an earlier zoom, starts again from 0.05.
    if (transform->LocalScale() == Engine::Vector3{1, 1, 1}) return;
    transform->SetLocalScale({0.05f, 0.05f, 0});
    TweenView::ScaleTo(transform, Engine::Vector3{1, 1, 0}, ZOOM_TIME)
        ->SetEaseType(Engine::Tween::Ease::OutQuint)
        .SetMulti(true)
        .Start();
}

// ---- TrackingNotepad ----

void TrackingNotepad::Awake() {
    _button = GetComponentInChildren<EnhancedButton>(true);
    // The button has to be found first, because OnAddEvent subscribes only when _button is set.
    AddEvent();
}

void TrackingNotepad::OnAddEvent() {
    BaseView::OnAddEvent();
    if (_button) _button->ClickHandler.Add(this, &TrackingNotepad::OnClick);
}

void TrackingNotepad::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (_button) _button->ClickHandler.Remove(this, &TrackingNotepad::OnClick);
}

void TrackingNotepad::OnClick(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    // The name is sent just as it was set on the component; no code in this class fills it in.
    Helper::AnalyticsHelper::Instance().TrackNotepadSelectTab(tabName);
}

} // namespace Com::Ombrix::View
