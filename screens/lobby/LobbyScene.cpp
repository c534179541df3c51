/*
 * Assembles the home scene in code: a lobby canvas with its views and a splash canvas sorted above
 * it. Construction runs from back to front, background first, then the menu container, then the
 * two bars. The references each view needs are written straight into its fields as the parts are
 * made. Badges come last because they hang on buttons that the side menu and the bars create.
 * Nothing is shown or slid here; that is left to the views once they run.
 */
#include "screens/lobby/LobbyScene.h"

#include "screens/lobby/DornvaleBetPanel.h"
#include "screens/lobby/DornvaleCameraBackground.h"
#include "screens/lobby/DornvaleIntro.h"
#include "screens/lobby/LobbyBadges.h"
#include "screens/lobby/LobbyBars.h"
#include "screens/lobby/LoginMenu.h"
#include "screens/lobby/MainMenu.h"
#include "screens/lobby/PromotionWidgets.h"

#include "ui/core/PrefabKit.h"
#include "ui/core/SplashScreen.h"
#include "ui/decor/Splash.h"
#include "ui/look/LookControls.h"
#include "ui/panel/EnhancedSwipeEvent.h"
#include "ui/panel/PanelPrefabs.h"
#include "ui/scroll/ScrollEffects.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"

namespace Com::Ombrix::Dornvale::View::Intro {

namespace {

namespace OView = Com::Ombrix::View;
namespace Kit = OView::Kit;
using Engine::GameObject;
using Engine::Gui::RectTransform;

// Below the popups (10) and the scene switcher's cover (20); the splash covers the lobby.
constexpr int LobbyCanvasOrder = 0;
constexpr int SplashCanvasOrder = 5;
constexpr Engine::Color Felt{0.05f, 0.32f, 0.22f, 1};
constexpr Engine::Color SplashColor{0.04f, 0.08f, 0.16f, 1};

// Makes a top-level object with its own canvas. The order decides which canvas lies in front, so
// the splash at 5 covers the lobby at 0 whichever is built first.
GameObject* CanvasRoot(const std::string& name, int order) {
    GameObject* object = GameObject::Create<RectTransform>(name);
    object->AddComponent<Engine::Gui::Canvas>()->SetSortingOrder(order);
    return object;
}

} // namespace

// Returns the lobby view, whose object is also the canvas root, so keeping or removing that one
// object takes the whole tree below it along.
DornvaleIntro* BuildLobby() {
    GameObject* object = CanvasRoot("Lobby", LobbyCanvasOrder);
    // On the canvas root, the object the first lobby keeps across scene loads.
    auto* lobby = object->AddComponent<DornvaleIntro>();
    // The group sits on the root and so reaches every control in the lobby. The lobby view gets it
    // as _blockCanvas.
    auto* block = object->AddComponent<Engine::Gui::CanvasGroup>();
    block->SetBlocksRaycasts(false);
    lobby->_blockCanvas = block;

    GameObject* background = Kit::Stretched("Background", object->GetTransform());
    background->AddComponent<OView::DornvaleCameraBackground>();
    Kit::Stretched("Felt", background->GetTransform())->AddComponent<Engine::Gui::Image>()->SetColor(Felt);
    auto* backgroundView = background->AddComponent<OView::Intro::HomeSceneBackground>();
    // Takes the background's first child, which is the felt added just above. HomeSceneBackground
    // switches this object off at a table join and on again at a leave, so a child inserted ahead
    // of the felt would be switched in its place. The view itself sits on the parent and stays
    // active.
    backgroundView->_root = background->GetTransform()->GetChild(0)->GetGameObject();

    // The menu, the swipe area and the sign-in panel share this container, while the bars hang on
    // the root. Switching or moving the container therefore leaves the bars alone.
    GameObject* container = Kit::Stretched("IntroContainer", object->GetTransform());
    lobby->_introContainer = container;
    GameObject* menuObject = Kit::Stretched("MainMenu", container->GetTransform());
    auto* menu = menuObject->AddComponent<OView::Intro::MainMenu>();
    GameObject* panel = OView::Intro::BuildDornvaleBetPanel(menuObject->GetTransform());
    // Centred on the screen: the side menu is narrow enough to leave the cards clear.
    Kit::RectOf(panel)->SetAnchoredPosition({0, -30});
    menu->_betPanel = panel->GetComponent<OView::Intro::DornvaleBetPanel>();
    menu->_variatnBtn = OView::Intro::BuildVariantButton(menuObject->GetTransform(), {0, 280});
    menu->_subMenu = OView::Intro::BuildSubMenuIntro(menuObject->GetTransform());
    lobby->_mainMenu = menu;

    // Uses the same centre as the bet panel, 30 below the middle, so that swipes are caught where
    // the cards are. Moving one of the two means moving the other.
    auto* swipe = OView::Prefabs::BuildSwipeArea(container->GetTransform(), {1400, 560});
    Kit::RectOf(swipe->GetGameObject())->SetAnchoredPosition({0, -30});
    lobby->_swipeHandler = swipe;
    // Over the menu; it waits hidden above the screen for a scene binding to slide it in.
    OView::Intro::BuildLoginMenu(container->GetTransform())->Initialize();

    DornvaleTopBar* top = BuildDornvaleTopBar(object->GetTransform());
    lobby->_topbar = top;
    // One bar fills two roles: _friendBar and _botBar both point to this object, so a change made
    // through either shows in both.
    DornvaleBottomBar* bottom = BuildDornvaleBottomBar(object->GetTransform());
    lobby->_friendBar = bottom;
    lobby->_botBar = bottom;

    // The badges on the side menu's buttons and on the messenger.
    if (auto* quest = menu->_subMenu->_questBtn.Get()) {
        // The badge view sits on the button itself. BuildBadge receives the view's own
        // _notifyCount field, so the label it makes is tied to the view without a further
        // assignment.
        auto* badge = quest->GetGameObject()->AddComponent<OView::QuestNotifyComponent>();
        badge->_root = OView::BuildBadge(quest->GetTransform(), {90, 35}, badge->_notifyCount);
    }
    if (auto* inbox = menu->_subMenu->_inboxBtn.Get()) {
        // Here the badge view gets a holder of its own, placed at the corner offset {90, 35} the
        // quest badge uses, with the badge at the holder's centre. The view is handed the button
        // and not the label, so the local count is dropped.
        GameObject* holder = Kit::Placed("InboxBadge", inbox->GetTransform(), {90, 35}, {44, 44});
        Engine::Ref<Engine::Gui::RichTextLabel> count;
        OView::BuildBadge(holder->GetTransform(), {0, 0}, count);
        auto* badge = holder->AddComponent<OView::InboxNotifyComponent>();
        badge->_inboxButton = inbox;
    }
    // The shop's unseen offers, on the top bar's way into the shop; the counter switches itself on.
    if (auto* shop = top->BuyChipButton.Get()) {
        Engine::Ref<Engine::Gui::RichTextLabel> count;
        // The holder comes back from CountBadge and the label through the last argument, so count
        // may be read only after this call.
        GameObject* holder = OView::Look::CountBadge("PromotionCounter", shop->GetTransform(), {28, 28}, 36, count);
        holder->AddComponent<OView::Intro::PromotionCounter>()->_percent = count;
    }
    if (auto* messenger = bottom->_messengerbtn.Get()) {
        auto* badge = messenger->GetGameObject()->AddComponent<OView::MessengerComponent>();
        badge->_root = OView::BuildBadge(messenger->GetTransform(), {135, 35}, badge->NotifyCount);
    }
    return lobby;
}

// The splash has two layers under one canvas: an invisible one for touches and a visible one for
// the picture.
GameObject* BuildSplash() {
    GameObject* object = CanvasRoot("Splash", SplashCanvasOrder);
    auto* splash = object->AddComponent<OView::SplashScreen>();
    auto* group = object->AddComponent<Engine::Gui::CanvasGroup>();
    splash->Canvas = group;
    // Invisible, but it takes the touches until the splash lifts.
    Kit::Stretched("Blocker", object->GetTransform())->AddComponent<Engine::Gui::Image>()->SetColor({0, 0, 0, 0});
    // A sibling of the blocker and not its parent, so fading the picture leaves the blocker in
    // place.
    GameObject* picture = Kit::Stretched("SplashImage", object->GetTransform());
    picture->AddComponent<Engine::Gui::Image>()->SetColor(SplashColor);
    Kit::Label("Title", picture->GetTransform(), {0, 0}, {900, 160})->SetText("Dornvale");
    // The effect is added before SplashImage so that it can be handed over at once. The title is a
    // child of the picture and belongs to the same layer.
    auto* effect = picture->AddComponent<OView::Component::Effect::FadeEffect>();
    picture->AddComponent<OView::Component::SplashImage>()->_effect = effect;
    return object;
}

// Both results are dropped on purpose: the objects live in the scene and need no owner here.
void BuildHomeScene() {
    BuildLobby();
    BuildSplash();
}

} // namespace Com::Ombrix::Dornvale::View::Intro
