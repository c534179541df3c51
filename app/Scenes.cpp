#include "app/Scenes.h"

#include "screens/competition/CompetitionPrefabs.h"
#include "screens/competition/InGameSlot.h"
#include "screens/competition/InGameSlotPrefab.h"
#include "screens/lobby/LobbyScene.h"
#include "screens/lobby/popup/HelpPopupPrefabs.h"
#include "screens/lobby/popup/LobbyPopupPrefabs.h"
#include "screens/shop/ShopPrefabs.h"
#include "screens/shop/avatar/AvatarShopPrefabs.h"
#include "screens/social/inbox/SocialPrefabs.h"
#include "screens/social/messenger/MessengerPrefabs.h"
#include "table/dornvale/DornvaleCardManager.h"
#include "table/dornvale/DornvaleGame.h"
#include "table/dornvale/DornvalePlayer.h"
#include "table/scene/TableScene.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseSceneView.h"
#include "ui/core/ErrorMessage.h"
#include "ui/core/LoadScene.h"
#include "ui/core/PrefabKit.h"
#include "ui/effects/CreditEffectManager.h"
#include "ui/picture/PicturePrefabs.h"
#include "ui/popup/NewVersionPopup.h"
#include "ui/popup/NoConnectionPopup.h"
#include "ui/popup/Overlay.h"
#include "ui/popup/PopupManager.h"
#include "ui/progress/DornvaleLoadingBar.h"

#include "app/shell/boot/DetectDevice.h"
#include "app/shell/config/DornvaleClientConfig.h"
#include "app/shell/controller/Controller.h"
#include "app/shell/debug/NetworkStatus.h"
#include "app/shell/root/DornvaleConfigHolders.h"
#include "app/shell/root/GameRootContext.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Camera.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace Dornvale::App {

namespace {

namespace View = Com::Ombrix::View;
namespace Kit = Com::Ombrix::View::Kit;
using Engine::GameObject;
using Engine::Transform;
using Engine::Gui::RectTransform;

constexpr int ChipEffectOrder = 5;  // over the lobby, under its popups
constexpr int PopupCanvasOrder = 10;
constexpr int StatusCanvasOrder = 8;
constexpr int CoverOrder = 20;
constexpr int MaintenanceRetrySeconds = 90;

using Kit::Button;
using Kit::Label;
using Kit::Popup;

GameObject* BuildOverlay(Transform* parent) {
    GameObject* object = Kit::Stretched("Overlay", parent);
    auto* image = object->AddComponent<Engine::Gui::Image>();
    image->SetColor({0, 0, 0, 0});
    object->AddComponent<View::Overlay>()->ImageBackground = image;
    return object;
}

GameObject* BuildNoConnectionPopup(Transform* parent) {
    auto* popup = Popup<View::NoConnectionPopup>("NoConnectionPopup", parent, {600, 400});
    Transform* content = popup->GetTransform()->GetChild(0);
    popup->_title = Label("Title", content, {0, 140}, {560, 60});
    popup->_content = Label("Content", content, {0, 20}, {560, 160});
    popup->_okBtn = Button("RetryButton", content, {0, -130}, {240, 80});
    popup->_okBtnLabel = Label("Label", popup->_okBtn->GetTransform(), {0, 0}, {240, 80});
    popup->_okBtnLabel->SetColor(Kit::ButtonTextColor);
    popup->_retryTime = MaintenanceRetrySeconds;
    popup->IsSupportBackButton = false;
    return popup->GetGameObject();
}

GameObject* BuildNewVersionPopup(Transform* parent) {
    auto* popup = Popup<View::NewVersionPopup>("NewVersionPopup", parent, {600, 400});
    Transform* content = popup->GetTransform()->GetChild(0);
    popup->_updateButton = Button("UpdateButton", content, {130, -130}, {240, 80});
    popup->_laterButton = Button("LaterButton", content, {-130, -130}, {240, 80});
    return popup->GetGameObject();
}

GameObject* BuildErrorMessage(Transform* parent) {
    GameObject* object = Kit::Stretched("ErrorMessage", parent);
    GameObject* toast = Kit::Placed("ErrorPosition", object->GetTransform(), {0, 0}, {760, 80});
    RectTransform* rect = Kit::RectOf(toast);
    rect->SetAnchorMin({0.5f, 1});
    rect->SetAnchorMax({0.5f, 1});
    rect->SetPivot({0.5f, 1});
    auto* error = object->AddComponent<View::ErrorMessage>();
    error->ErrorPosition = rect;
    error->ContentLabel = Label("Content", toast->GetTransform(), {0, 0}, {680, 80});
    error->CloseButton = View::Look::CloseButton(toast->GetTransform(), {360, 0});
    return object;
}

// The popup manager over the screen, with the overlay template; its popups come one by one after
// it. Each scene holds one; only the first survives, taking over the later ones' input dispatchers.
GameObject* BuildPopupCanvas() {
    GameObject* object = GameObject::Create<RectTransform>("PopupCanvas");
    object->AddComponent<Engine::Gui::Canvas>()->SetSortingOrder(PopupCanvasOrder);
    GameObject* slide = Kit::Stretched("SlideRoot", object->GetTransform());
    GameObject* holder = Kit::Stretched("SlideHolder", slide->GetTransform());
    auto* manager = object->AddComponent<View::PopupManager>();
    manager->BaseOverLay = Engine::Prefabs::Get("Overlay");
    manager->_rootTrans = slide->GetTransform();
    manager->_preservePopupTrans = holder->GetTransform();
    return object;
}

// What the popup canvas holds, in the order it is made: the error toast among them.
std::vector<std::string> PopupPrefabNames() {
    std::vector<std::string> names = {"NoConnectionPopup", "NewVersionPopup", "ErrorMessage", "MessagePopup",
                                      "ConfirmationPopup", "LoadingPopup",    "LoginPopup"};
    namespace Popup = Com::Ombrix::View::Popup;
    for (const std::vector<std::string>* more :
         {&Popup::ShopPopupPrefabs(), &Popup::CompetitionPopupPrefabs(), &Popup::LobbyPopupPrefabs(),
          &Popup::MessengerPopupPrefabs(), &Popup::SocialPopupPrefabs(), &Popup::Avatar::AvatarShopPopupPrefabs()})
        names.insert(names.end(), more->begin(), more->end());
    return names;
}

// The switcher's cover opens while "Open" is set and rests in "Stop" otherwise.
std::shared_ptr<const Engine::AnimatorController> CoverAnimation() {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->parameters = {{"Open", Engine::AnimatorControllerParameterType::Bool}};
    controller->states = {{"Stop", nullptr}, {"Opened", nullptr}};
    controller->transitions = {
        {"Stop", "Opened", {{Engine::AnimatorConditionMode::If, "Open"}}},
        {"Opened", "Stop", {{Engine::AnimatorConditionMode::IfNot, "Open"}}},
    };
    return controller;
}

// The sound manager, the loading-icon manager and the scene switcher's cover, kept across scenes.
void BuildSystems() {
    GameObject* systems = GameObject::Create("Systems");
    Engine::Object::DontDestroyOnLoad(systems);
    systems->AddComponent<Com::Ombrix::Sound::SoundManager>();
    Com::Ombrix::View::Component::Prefabs::BuildLoadingIconManager(systems->GetTransform());

    GameObject* cover = GameObject::Create<RectTransform>("LoadScene");
    cover->AddComponent<Engine::Gui::Canvas>()->SetSortingOrder(CoverOrder);
    auto* animator = cover->AddComponent<Engine::Animator>();
    animator->SetController(CoverAnimation());
    auto* switcher = cover->AddComponent<View::LoadScene>();
    switcher->_animator = animator;
    switcher->_background = Kit::Stretched("Background", cover->GetTransform())->AddComponent<Engine::Gui::Image>();
    switcher->Camera = GameObject::Create("CoverCamera", cover->GetTransform())->AddComponent<Engine::Gui::Camera>();
}

// The connection icon in the top corner, over the lobby and the table, under the popups.
void BuildStatusCanvas() {
    GameObject* object = GameObject::Create<RectTransform>("StatusCanvas");
    object->AddComponent<Engine::Gui::Canvas>()->SetSortingOrder(StatusCanvasOrder);
    GameObject* icon = Kit::Placed("NetworkStatus", object->GetTransform(), {0, 0}, {64, 64});
    RectTransform* rect = Kit::RectOf(icon);
    rect->SetAnchorMin({1, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetAnchoredPosition({-50, -160});
    auto* status = icon->AddComponent<Com::Ombrix::Debug::NetworkStatus>();
    // The icon goes off once the connection is back; the view on its holder keeps listening.
    GameObject* shown = Kit::Stretched("Icon", icon->GetTransform());
    status->_root = shown->AddComponent<Engine::Gui::CanvasGroup>();
    status->_image = shown->AddComponent<Engine::Gui::Image>();
    status->_image->SetColor({1, 1, 1, 0.8f});
    GameObject* alert = Kit::Placed("Alert", shown->GetTransform(), {0, 0}, {40, 40});
    status->_imageAlert = alert->AddComponent<Engine::Gui::Image>();
    status->_imageAlert->SetColor({0.9f, 0.15f, 0.15f, 1});
}

// The controller comes with the first home scene, where the popups it shows exist; it, the scene
// defaults and the lobby keep themselves across scenes and a later copy removes itself.
// The home scene holds every popup, more than one frame can make: loaded in the background, it
// is made a popup a step, in the order the popup canvas always made them, and woken whole when it
// comes. Its input dispatcher is the one the popup canvas uses.
std::vector<Engine::SceneManager::Step> HomeSteps() {
    auto canvas = std::make_shared<Engine::Ref<GameObject>>();
    std::vector<Engine::SceneManager::Step> steps;
    steps.push_back({[canvas] {
                         auto* input = GameObject::Create("EventSystem")->AddComponent<Engine::Gui::EventSystem>();
                         GameObject* popups = BuildPopupCanvas();
                         popups->GetComponent<View::PopupManager>()->EventSystem = input;
                         *canvas = popups;
                     },
                     {}});
    for (const std::string& popup : PopupPrefabNames())
        steps.push_back({[canvas, popup] {
                             if (GameObject* popups = canvas->Get())
                                 Engine::Object::Instantiate(Engine::Prefabs::Get(popup), popups->GetTransform());
                         },
                         [popup] { return Engine::Prefabs::Get(popup).IsReady(); }});
    steps.push_back({[] {
                         GameObject::Create("ClientConfig")->AddComponent<Com::Ombrix::Dornvale::DornvaleClientConfig>();
                         GameObject::Create("Controller")->AddComponent<Com::Ombrix::Core::Controller>();
                         Engine::Object::Instantiate(Engine::Prefabs::Get("NotificationManager"));
                         GameObject* chipEffects = Engine::Object::Instantiate(Engine::Prefabs::Get("CreditEffectManager"));
                         chipEffects->GetComponent<Engine::Gui::Canvas>()->SetSortingOrder(ChipEffectOrder);
                         Com::Ombrix::Dornvale::View::Intro::BuildHomeScene();
                         BuildStatusCanvas();
                     },
                     {}});
    return steps;
}

// The client ships no card pictures: a catalogue of the deck's names lets the renderer draw each
// face from its name. A catalogue registered before (a test's own) stands.
void RegisterDrawnDeck() {
    namespace Scene = Com::Ombrix::View::TableScene;
    if (Engine::Gui::SpriteCatalog::Find(Scene::CARD_SPRITES)) return;
    constexpr Engine::Vector2 CardSize{100, 140};
    auto deck = std::make_shared<Engine::Gui::SpriteCatalog>(Scene::CARD_SPRITES);
    for (const std::string rank : {"3", "4", "5", "6", "7", "8", "9", "1", "J", "Q", "K", "A", "2"})
        for (const char suit : {'H', 'C', 'D', 'S'}) {
            deck->Add(rank + suit, CardSize);
            // The French faces the card library asks for in that locale.
            if (rank == "J" || rank == "Q" || rank == "K") deck->Add(rank + suit + 'F', CardSize);
        }
    deck->Add("CardHide", CardSize);
    deck->Add("CardHide_Special", CardSize);
    Engine::Gui::SpriteCatalog::Register(std::move(deck));
}

// The Dornvale table on the framework's table scene, with the connection icon.
void BuildTable() {
    namespace Table = Com::Ombrix::Dornvale::View::InGame;
    RegisterDrawnDeck();
    auto* table =
        Com::Ombrix::View::TableScene::Build<Table::DornvaleGame, Table::Player::DornvalePlayer, Table::DornvaleCardManager>();
    // The cheat report lives with its table and registers itself with the popups meanwhile.
    View::Popup::Prefabs::BuildReportPlayerPopup(table->GetTransform()->Parent());
    // Over the seats, the cards and the score panel in its corner (which goes right over the cards
    // whether the controller makes it before or after this), under the table's other panels and
    // buttons; an offline table hides it.
    auto* slot = Com::Ombrix::View::Prefab::BuildInGameSlot(table->GetTransform());
    Engine::Transform* under = table->GetTransform()->Find("ScorePanel");
    if (!under) under = table->GetTransform()->Find("Cards");
    if (under) slot->GetTransform()->SetSiblingIndex(under->GetSiblingIndex() + 1);
    BuildStatusCanvas();
}

// The boot loader's bar along the bottom of the screen: a track, the fill over it cut at the
// fraction loaded, and the whole percentage above its left end. Off until the loader first reports.
View::Progress::LoadingBar* BuildBootLoadingBar() {
    GameObject* canvas = GameObject::Create<RectTransform>("BootCanvas");
    canvas->AddComponent<Engine::Gui::Canvas>();
    GameObject* bar = Kit::Placed("LoadingBar", canvas->GetTransform(), {0, 120}, {1200, 28});
    RectTransform* rect = Kit::RectOf(bar);
    rect->SetAnchorMin({0.5f, 0});
    rect->SetAnchorMax({0.5f, 0});
    bar->AddComponent<Engine::Gui::Image>()->SetColor({0.18f, 0.2f, 0.26f, 1});
    auto* fill = Kit::Stretched("Fill", bar->GetTransform())->AddComponent<Engine::Gui::Image>();
    fill->SetColor({0.96f, 0.76f, 0.22f, 1});
    fill->SetType(Engine::Gui::Image::Type::Filled);
    fill->SetFillMethod(Engine::Gui::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    fill->SetFillAmount(0);
    auto* text = Kit::Placed("Percent", bar->GetTransform(), {-500, 44}, {200, 40})->AddComponent<Engine::Gui::Text>();
    text->SetColor(Engine::Color::White());
    text->SetFontSize(28);
    auto* loading = bar->AddComponent<View::Progress::DornvaleLoadingBar>();
    loading->_image = fill;
    loading->_text = text;
    bar->SetActive(false);
    return loading;
}

// The composition root's context with the configuration holders (the general one first), and the
// boot loader with its bar, which takes the application on to the home scene.
void BuildBoot() {
    BuildSystems();

    GameObject* root = GameObject::Create("GameRoot");
    root->AddComponent<Com::Ombrix::Dornvale::DornvaleGameConfigHolder>();
    GameObject::Create("SfsModules", root->GetTransform())->AddComponent<Com::Ombrix::Dornvale::DornvaleSfsConfigHolder>();
    GameObject::Create("WSModules", root->GetTransform())->AddComponent<Com::Ombrix::Dornvale::DornvaleWSModuleConfigHolder>();
    root->AddComponent<Com::Ombrix::Dornvale::GameRootContext>();

    auto* loader = GameObject::Create("DetectDevice")->AddComponent<Com::Ombrix::Boot::DetectDevice>();
    loader->loadingBar = BuildBootLoadingBar();
}

void LogSceneLoaded(const void*, const Engine::SceneLoadedArgs& args) {
    Engine::Debug::Log("Scene loaded: " + args.scene.Name());
}

} // namespace

void RegisterScenes() {
    Engine::Prefabs::Register(Engine::Prefab("Overlay", BuildOverlay));
    // The table scene's own: its manager hands the scene's input dispatcher to the first one.
    Engine::Prefabs::Register(Engine::Prefab("PopupCanvas", [](Transform*) { return BuildPopupCanvas(); }));
    Engine::Prefabs::Register(Engine::Prefab("NoConnectionPopup", BuildNoConnectionPopup));
    Engine::Prefabs::Register(Engine::Prefab("NewVersionPopup", BuildNewVersionPopup));
    Engine::Prefabs::Register(Engine::Prefab("ErrorMessage", BuildErrorMessage));
    Com::Ombrix::View::Popup::RegisterShopPrefabs();
    Com::Ombrix::View::Popup::Avatar::RegisterAvatarShopPrefabs();
    Engine::Prefabs::Register(Engine::Prefab("MessagePopup", View::Popup::Prefabs::BuildMessagePopup));
    Engine::Prefabs::Register(Engine::Prefab("ConfirmationPopup", View::Popup::Prefabs::BuildConfirmationPopup));
    Engine::Prefabs::Register(Engine::Prefab("LoadingPopup", View::Popup::Prefabs::BuildLoadingPopup));
    Engine::Prefabs::Register(Engine::Prefab("LoginPopup", View::Popup::Prefabs::BuildLoginPopup));
    Com::Ombrix::View::Popup::RegisterCompetitionPrefabs();
    Com::Ombrix::View::Popup::RegisterLobbyPopupPrefabs();
    Com::Ombrix::View::Popup::RegisterMessengerPrefabs();
    Com::Ombrix::View::Popup::RegisterSocialPrefabs();
    Engine::Prefabs::Register(Engine::Prefab("CreditEffectManager", View::Component::BuildCreditEffectManager));

    Engine::SceneManager::Register(BootScene, BuildBoot);
    Engine::SceneManager::Register(View::LoadScene::EMPTY_SCENE,
                                   [] { GameObject::Create("Empty")->AddComponent<View::EmptyScene>(); });
    for (const char* home : {"SD_Home", "HD_Home"}) Engine::SceneManager::Register(home, HomeSteps());
    for (const char* table : {"SD_InGame", "HD_InGame"}) Engine::SceneManager::Register(table, BuildTable);

    Engine::SceneManager::SceneLoaded.Remove(LogSceneLoaded);
    Engine::SceneManager::SceneLoaded.Add(LogSceneLoaded);
}

} // namespace Dornvale::App
