/*
 * Drives the lobby from start-up until a table is joined. The generic Intro shows its widgets at
 * once if the player is logged in, while DornvaleIntro holds its home screen behind a gate of
 * three counters, for top bar, bottom bar and menu. Reports raise the counters, and CheckShowHome
 * opens the home when each has reached its maximum. After that, scene, locale, table, popup and
 * swipe events steer the same object, which stays alive across scene loads. Handlers are added in
 * OnAddEvent and must come off again in OnRemoveEvent.
 */
#include "screens/lobby/DornvaleIntro.h"

#include "screens/lobby/ArenaLobbyWidgets.h"
#include "screens/lobby/BaseGameMenu.h"
#include "screens/lobby/LobbyBars.h"
#include "screens/lobby/LobbyModules.h"
#include "screens/lobby/MainMenu.h"
#include "screens/lobby/PopupShowHelper.h"
#include "screens/lobby/PromotionWidgets.h"

#include "ui/core/LoadScene.h"
#include "ui/panel/EnhancedSwipeEvent.h"
#include "ui/popup/PopupManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "realtime/table/DornvaleTableManager.h"
#include "realtime/table/TableMessages.h"
#include "webservice/account/AccountManager.h"
#include "webservice/application/ApplicationManager.h"
#include "webservice/auth/AuthManager.h"
#include "webservice/friend/FriendManager.h"
#include "webservice/game/DornvaleGameManager.h"
#include "webservice/meta/avatar/AvatarManager.h"
#include "webservice/meta/avatar/AvatarRecords.h"
#include "webservice/piggybank/PiggyBankManager.h"
#include "webservice/promotion/PromotionManager.h"
#include "webservice/slot/SlotManager.h"
#include "webservice/totem/TotemManager.h"

namespace Com::Ombrix::View::Intro {

// The generic lobby

bool Intro::IsLogin() {
    // With no auth module to ask, the player counts as logged out.
    const auto auth = WebModule<WebService::Auth::AuthManager>();
    return auth && auth->IsLogin();
}

// The widgets are initialised before the login test, because either branch may show or hide them
// straight away. Ready turns true last, when that is all done.
void Intro::OnInit() {
    BaseSceneView::OnInit();
    if (auto* sound = Sound::SoundManager::Instance()) sound->PlayIntroMusic();
    if (GameMenu) GameMenu->Init();
    if (ArenaPanel) ArenaPanel->Init();
    if (_topbar) _topbar->Init();
    if (_friendBar) _friendBar->Init();
    if (IsLogin()) ShowGameMenu();
    else HideGameMenu();
    Ready = true;
}

void Intro::ShowGameMenu() {
    Helper::AnalyticsHelper::Instance().TrackHomeScreenOpen();
    Helper::AnalyticsHelper::Instance().TrackHomeScreen();
    if (GameMenu) GameMenu->Show();
    if (ArenaPanel) ArenaPanel->Show();
    if (_promotionWidget) _promotionWidget->Show();
    if (_topbar) _topbar->Show();
    if (_friendBar) _friendBar->Show();
}

// Hides the menu alone; the arena panel, promotion widget and bars that ShowGameMenu shows are
// left as they are.
void Intro::HideGameMenu() {
    if (GameMenu) GameMenu->Hide();
}

void Intro::OnAddEvent() {
    BaseSceneView::OnAddEvent();
    if (const auto& ws = Core::GlobalManager::wsManager()) ws->ReadyHandler.Add(this, &Intro::OnWebServiceReady);
}

void Intro::OnRemoveEvent() {
    BaseSceneView::OnRemoveEvent();
    if (const auto& ws = Core::GlobalManager::wsManager()) ws->ReadyHandler.Remove(this, &Intro::OnWebServiceReady);
}

void Intro::OnDestroy() {
    BaseSceneView::OnDestroy();
    Ready = false;
}

} // namespace Com::Ombrix::View::Intro

namespace Com::Ombrix::Dornvale::View::Intro {

namespace {

namespace OView = Com::Ombrix::View;
namespace WS = Com::Ombrix::WebService;
using OView::Intro::RealtimeModule;
using OView::Intro::WebModule;

} // namespace

// Each group must reach its own maximum; a surplus in one does not make up for another. With
// maxima of 2, 1 and 1, counts of 3, 0 and 1 keep the gate shut. Comparing with >= keeps it open
// when further reports arrive.
bool DornvaleIntro::IsIntroReady() const {
    return TopbarServiceCount() >= _topbarServiceCountMax && BotbarServiceCount() >= _botbarServiceCountMax &&
           MenuServiceCount() >= _menuServiceCountMax;
}

void DornvaleIntro::Awake() {
    // A second lobby, for instance from loading its scene again, destroys its own object and
    // returns before it can replace _instance or the current intro. The first one keeps its
    // counters and state.
    if (_instance) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    SetCurrent(this);
    // The canvas group starts out ignoring touches; TopbarReport makes it take them.
    if (_blockCanvas) _blockCanvas->SetBlocksRaycasts(false);
    // The object outlives scene changes, and so do its service counts. This is why OnSceneLoaded
    // can find the gate already open on a return to the home scene.
    Engine::Object::DontDestroyOnLoad(GetGameObject());
}

// Shows nothing for a logged-in player, since the home waits for CheckShowHome. Ready set here
// therefore means only that initialisation has run, not that IsIntroReady holds.
void DornvaleIntro::OnInit() {
    if (!IsLogin()) HideGameMenu();
    Ready = true;
    if (auto* sound = Com::Ombrix::Sound::SoundManager::Instance()) sound->PlayIntroMusic();
}

// Each source is looked up and tested on its own, so one that is absent is skipped without
// stopping the rest. A handler added here needs its matching Remove in OnRemoveEvent.
void DornvaleIntro::OnAddEvent() {
    Com::Ombrix::View::Intro::Intro::OnAddEvent();
    if (const auto table = RealtimeModule<DornvaleTableManager>()) {
        table->TableJoinHandler.Add(this, &DornvaleIntro::OnTableJoin);
        table->TableLeaveHandler.Add(this, &DornvaleIntro::OnTableLeave);
    }
    if (const auto account = WebModule<WS::Account::AccountManager>()) {
        account->LoadProfileHandler.Add(this, &DornvaleIntro::OnProfileLoaded);
        account->ChangeLocaleHandler.Add(this, &DornvaleIntro::OnLocaleChanged);
    }
    if (const auto promotions = WebModule<WS::Promotion::PromotionManager>())
        promotions->LoadCompleteHandler.Add(this, &DornvaleIntro::OnPromotionsLoaded);
    if (const auto piggy = WebModule<WS::PiggyBank::PiggyBankManager>())
        piggy->PiggyBankLoadedHandler.Add(this, &DornvaleIntro::OnPiggyBankLoaded);
    if (const auto friends = WebModule<WS::Friend::FriendManager>())
        friends->FriendLoadedHandler.Add(this, &DornvaleIntro::OnFriendsLoaded);
    if (const auto avatars = WebModule<WS::Avatar::AvatarManager>())
        avatars->AvatarLoadedHandler.Add(this, &DornvaleIntro::OnAvatarLoaded);
    if (const auto slot = WebModule<WS::Slot::SlotManager>()) slot->LoadConfigHandler.Add(this, &DornvaleIntro::OnSlotLoaded);
    if (const auto games = WebModule<Dornvale::WebService::Game::DornvaleGameManager>()) {
        games->BetsLoadedHandler.Add(this, &DornvaleIntro::OnBetsLoaded);
        games->VariantReloadHandler.Add(this, &DornvaleIntro::OnVariantReload);
    }
    if (const auto totem = WebModule<WS::Totem::TotemManager>()) totem->RewardLoaded.Add(this, &DornvaleIntro::OnRewardLoaded);
    if (const auto application = WebModule<WS::Application::ApplicationManager>())
        application->ConfigLoadedHandler.Add(this, &DornvaleIntro::OnConfigLoaded);
    if (auto* popups = OView::PopupManager::Instance()) {
        popups->CompleteShowSlideAct.Add(this, &DornvaleIntro::OnSlideShown);
        popups->BeginHideSlideAct.Add(this, &DornvaleIntro::OnSlideHiding);
    }
    if (_swipeHandler) _swipeHandler->OnSwipeHandler.Add(this, &DornvaleIntro::OnSwipe);
    if (auto* switcher = OView::LoadScene::Instance())
        switcher->CompleteLoadSceneHandler.Add(this, &DornvaleIntro::OnSceneLoaded);
}

// Mirrors OnAddEvent handler by handler. The managers are separate objects, and one that still
// held a handler could call into a lobby that no longer exists.
void DornvaleIntro::OnRemoveEvent() {
    Com::Ombrix::View::Intro::Intro::OnRemoveEvent();
    if (const auto table = RealtimeModule<DornvaleTableManager>()) {
        table->TableJoinHandler.Remove(this, &DornvaleIntro::OnTableJoin);
        table->TableLeaveHandler.Remove(this, &DornvaleIntro::OnTableLeave);
    }
    if (const auto account = WebModule<WS::Account::AccountManager>()) {
        account->LoadProfileHandler.Remove(this, &DornvaleIntro::OnProfileLoaded);
        account->ChangeLocaleHandler.Remove(this, &DornvaleIntro::OnLocaleChanged);
    }
    if (const auto promotions = WebModule<WS::Promotion::PromotionManager>())
        promotions->LoadCompleteHandler.Remove(this, &DornvaleIntro::OnPromotionsLoaded);
    if (const auto piggy = WebModule<WS::PiggyBank::PiggyBankManager>())
        piggy->PiggyBankLoadedHandler.Remove(this, &DornvaleIntro::OnPiggyBankLoaded);
    if (const auto friends = WebModule<WS::Friend::FriendManager>())
        friends->FriendLoadedHandler.Remove(this, &DornvaleIntro::OnFriendsLoaded);
    if (const auto avatars = WebModule<WS::Avatar::AvatarManager>())
        avatars->AvatarLoadedHandler.Remove(this, &DornvaleIntro::OnAvatarLoaded);
    if (const auto slot = WebModule<WS::Slot::SlotManager>())
        slot->LoadConfigHandler.Remove(this, &DornvaleIntro::OnSlotLoaded);
    if (const auto games = WebModule<Dornvale::WebService::Game::DornvaleGameManager>()) {
        games->BetsLoadedHandler.Remove(this, &DornvaleIntro::OnBetsLoaded);
        games->VariantReloadHandler.Remove(this, &DornvaleIntro::OnVariantReload);
    }
    if (const auto totem = WebModule<WS::Totem::TotemManager>())
        totem->RewardLoaded.Remove(this, &DornvaleIntro::OnRewardLoaded);
    if (const auto application = WebModule<WS::Application::ApplicationManager>())
        application->ConfigLoadedHandler.Remove(this, &DornvaleIntro::OnConfigLoaded);
    if (auto* popups = OView::PopupManager::Instance()) {
        popups->CompleteShowSlideAct.Remove(this, &DornvaleIntro::OnSlideShown);
        popups->BeginHideSlideAct.Remove(this, &DornvaleIntro::OnSlideHiding);
    }
    if (_swipeHandler) _swipeHandler->OnSwipeHandler.Remove(this, &DornvaleIntro::OnSwipe);
    if (auto* switcher = OView::LoadScene::Instance())
        switcher->CompleteLoadSceneHandler.Remove(this, &DornvaleIntro::OnSceneLoaded);
}

void DornvaleIntro::UpdateUI() {
    if (_mainMenu) _mainMenu->UpdateUI();
}

// The home gate

void DornvaleIntro::TopbarReport() {
    // Runs on every report, not just the last, so the canvas group takes touches before the gate
    // opens.
    if (_blockCanvas) _blockCanvas->SetBlocksRaycasts(true);
    ++_topbarServiceCount;
    CheckShowHome();
}

// The counter records no sender, so a service that reports twice counts as two. Callers should
// report once for each service the maximum allows for.
void DornvaleIntro::BotbarReport() {
    ++_botbarServiceCount;
    CheckShowHome();
}

void DornvaleIntro::OnBetsLoaded(const void*, const Base::EventArgs&) {
    // The menu must be set up before MenuReport, because that report may be the last one needed
    // and would then show the menu within the same call. Without a menu the report is still made,
    // so the gate does not hang on it.
    if (_mainMenu) {
        _mainMenu->Init();
        _mainMenu->UpdateUI();
    }
    MenuReport();
}

void DornvaleIntro::MenuReport() {
    ++_menuServiceCount;
    CheckShowHome();
}

// Runs after every report, including those that come once the gate is open. With a menu maximum of
// 1, a second bet load raises the count to 2 and the whole sequence runs again, home screen
// tracking included. The popup queue comes last, after the loading popup is dismissed and the bars
// and menu are told to show.
void DornvaleIntro::CheckShowHome() {
    if (!IsIntroReady()) return;
    if (auto* popups = OView::PopupManager::Instance()) popups->HideLoading(OView::PopupName::None, false);
    ShowTopBar();
    ShowBotBar();
    ShowGameMenu();
    CheckQueuePopup();
}

void DornvaleIntro::CheckQueuePopup() { Com::Ombrix::Presenters::PopupShowHelper::Instance().CheckToShowPopup(); }

void DornvaleIntro::ShowTopBar() {
    if (_topbar) _topbar->Show();
}

void DornvaleIntro::ShowBotBar() {
    if (_botBar) _botBar->Show();
}

void DornvaleIntro::ShowGameMenu() {
    // Tracking comes before the menu test, so an opening is counted even when there is no menu to
    // show.
    Com::Ombrix::Helper::AnalyticsHelper::Instance().TrackHomeScreenOpen();
    Com::Ombrix::Helper::AnalyticsHelper::Instance().TrackHomeScreen();
    if (!_mainMenu) return;
    // The object is activated first, as Show on an inactive object would leave nothing to see.
    _mainMenu->GetGameObject()->SetActive(true);
    _mainMenu->Show(0.5f);
}

// Hides the top and friend bars and does not touch _mainMenu, so it is not the reverse of
// ShowGameMenu. OnInit uses it for a player who is not logged in.
void DornvaleIntro::HideGameMenu() {
    if (_topbar) _topbar->Hide(true);
    if (_friendBar) _friendBar->Hide(true);
}

// What else the lobby follows

void DornvaleIntro::OnSceneLoaded(const void*, const int& sceneId) {
    // Covers a return to the home scene after the gate has opened. Before that there is nothing to
    // do, as CheckShowHome checks the queue itself.
    if (sceneId == OView::SceneId::Home && IsIntroReady()) CheckQueuePopup();
}

void DornvaleIntro::OnLocaleChanged(const void*, const Base::EventArgs&) {
    // A locale change before the gate opens triggers no reload from here.
    if (!IsIntroReady()) return;
    if (const auto games = WebModule<Dornvale::WebService::Game::DornvaleGameManager>()) games->ReloadVariant();
}

// The lock makes OnSwipe ignore swipes until the table is left. OnTableLeave clears just the lock;
// it does not activate the object.
void DornvaleIntro::OnTableJoin(const void*, const Base::EventArgs&) {
    _lockSlide = true;
    GetGameObject()->SetActive(false);
}

void DornvaleIntro::OnTableLeave(const void*, const Com::Ombrix::Smartfox::Table::LeaveTableArgs&) { _lockSlide = false; }

// The lobby content is switched off only once the slide is fully shown, and OnSlideHiding switches
// it on as the slide starts to leave. It is therefore there behind the slide during both
// movements.
void DornvaleIntro::OnSlideShown(const void*, const Base::EventArgs&) {
    if (_introContainer) _introContainer->SetActive(false);
}

void DornvaleIntro::OnSlideHiding(const void*, const Base::EventArgs&) {
    if (_introContainer) _introContainer->SetActive(true);
}

void DornvaleIntro::OnSwipe(const void*, const Com::Ombrix::View::SwipeEventArgs& e) {
    // A swipe made under the lock is dropped, not kept for later.
    if (_lockSlide || !_mainMenu) return;
    _mainMenu->HandleSwipe(e);
}

} // namespace Com::Ombrix::Dornvale::View::Intro
