#pragma once

#include "table/TableModules.h"
#include "table/cards/CardManager.h"
#include "table/cards/CardPrefab.h"
#include "table/cards/CardsSprite.h"
#include "table/chat/ChatPrefabs.h"
#include "table/chat/IngameInviteFriend.h"
#include "table/panels/PanelPrefabs.h"
#include "table/scene/BaseInGame.h"
#include "table/scene/BasePlayer.h"
#include "table/scene/ScenePrefabs.h"
#include "table/surprise/SurprisePrefabs.h"
#include "table/look/TableLook.h"
#include "ui/popup/PopupManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasScaler.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Sprite.h"
#include "webservice/arena/ArenaManager.h"

#include <string>
#include <vector>

// The table scene as a game builds it on the framework: its own controller, seat view and card
// manager classes in the framework's places.
namespace Com::Ombrix::View::TableScene {

// The card pictures and emoticon pictures the scene uses.
inline constexpr const char* CARD_SPRITES = "Cards";
inline constexpr const char* EMOTICON_SPRITES = "Emoticons";
inline constexpr int EMOTICON_COUNT = 16;
inline constexpr int SEAT_COUNT = 4;
inline constexpr int CARD_COUNT = 52;

// The table is laid out on an 800 x 600 reference screen, scaled until it just fits the real one
// and stretched over the rest: each place keeps its distance from the edge or corner it is pinned to.
inline constexpr Engine::Vector2 REFERENCE_SIZE{800, 600};

// Puts `rect` where `at` (from the reference screen's centre) lies, pinned to `anchor` (fractions
// of the parent: {0.5, 0} the bottom edge's middle, {1, 1} the top right corner).
inline void Pin(Engine::Gui::RectTransform* rect, Engine::Vector2 anchor, Engine::Vector2 at) {
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetAnchoredPosition({at.x - (anchor.x - 0.5f) * REFERENCE_SIZE.x, at.y - (anchor.y - 0.5f) * REFERENCE_SIZE.y});
}

// Where each seat sits on the reference screen: the player at the bottom, then round the table
// the way the seats are numbered; each seat keeps to its own edge of the screen.
inline const std::vector<Engine::Vector2>& SeatPositions() {
    static const std::vector<Engine::Vector2> positions{{0, -200}, {300, 0}, {0, 200}, {-300, 0}};
    return positions;
}
inline const std::vector<Engine::Vector2>& SeatAnchors() {
    static const std::vector<Engine::Vector2> anchors{{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
    return anchors;
}

// The table's felt behind everything it holds; no picture of it is shipped.
inline constexpr Engine::Color FELT_COLOR{0.05f, 0.36f, 0.2f, 1};

template <class TController, class TSeat, class TCards> TController* Build() {
    Engine::Gui::EventSystem* input = Engine::Gui::EventSystem::Current();
    if (!input) input = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::Gui::EventSystem>();
    // The scene's popup canvas hands this scene's input dispatcher to the popup manager that lives
    // on across scenes, so that its loading popup blocks input here too.
    if (const Engine::Prefab popups = Engine::Prefabs::Get("PopupCanvas"); popups.IsValid())
        if (Engine::GameObject* canvas = Engine::Object::Instantiate(popups))
            if (auto* manager = canvas->GetComponent<PopupManager>()) manager->EventSystem = input;

    // A root canvas fills the screen, as the home scene's do.
    Engine::GameObject* canvas = Prefab::Rect("TableCanvas", nullptr, REFERENCE_SIZE);
    canvas->AddComponent<Engine::Gui::Canvas>();
    auto* scaler = canvas->AddComponent<Engine::Gui::CanvasScaler>();
    scaler->SetReferenceResolution(REFERENCE_SIZE);
    scaler->SetScreenMatchMode(Engine::Gui::CanvasScaler::ScreenMatchMode::Expand);
    Engine::Transform* root = canvas->GetTransform();

    Engine::GameObject* background = Kit::Stretched("Background", root);
    background->SetActive(false);
    auto* look = background->AddComponent<::Com::Ombrix::Dornvale::DornvaleBackground>();
    Engine::GameObject* felt = Kit::Stretched("Felt", background->GetTransform());
    felt->AddComponent<Engine::Gui::Image>()->SetColor(FELT_COLOR);
    // Off until the background's start turns it on.
    felt->SetActive(false);
    look->_normal = felt;
    background->SetActive(true);

    Engine::GameObject* library = Prefab::Rect("CardsSprite", root, {0, 0});
    library->SetActive(false);
    auto* sprites = library->AddComponent<InGame::CardBase::CardsSprite>();
    if (auto catalog = Engine::Gui::SpriteCatalog::Find(CARD_SPRITES)) sprites->SpriteCardsModern = catalog->Sprites();
    library->SetActive(true);

    Engine::GameObject* table = Kit::Stretched("InGame", root);
    table->SetActive(false);
    auto* controller = table->AddComponent<TController>();
    Engine::GameObject* seats = Kit::Stretched("Seats", table->GetTransform());
    for (int i = 0; i < SEAT_COUNT; ++i) {
        TSeat* seat = Prefab::BuildSeat<TSeat>(seats->GetTransform(), "Seat" + std::to_string(i));
        const auto index = static_cast<std::size_t>(i);
        Pin(Prefab::RectOf(seat->GetGameObject()), SeatAnchors()[index], SeatPositions()[index]);
        controller->Players.emplace_back(seat);
    }

    Engine::GameObject* cards = Kit::Stretched("Cards", table->GetTransform());
    auto* manager = cards->AddComponent<TCards>();
    manager->BaseCard = Engine::Prefab("Card", [](Engine::Transform* parent) {
        return InGame::CardBase::BuildCard(parent)->GetGameObject();
    });
    manager->Container = cards->GetTransform();

    // Under the table's own buttons, which stay in reach over it.
    if (InGame::WSModule<WebService::Arena::ArenaManager>()) Prefab::BuildEndGamePanel(table->GetTransform());

    Engine::GameObject* top = Prefab::Rect("TopRight", table->GetTransform(), {200, 60});
    Pin(Prefab::RectOf(top), {1, 1}, {300, 270});
    auto* topRight = top->AddComponent<TopRight>();
    topRight->ChatButton = Prefab::Button("ChatButton", top->GetTransform(), {60, 60}, {-40, 0});
    topRight->ChatButton->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetSprite(Prefab::SeatArt::ChatSymbol());
    topRight->ExitButton = Prefab::Button("ExitButton", top->GetTransform(), {60, 60}, {40, 0});
    topRight->ExitButton->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetSprite(Prefab::SeatArt::ExitSymbol());

    std::vector<std::string> codes;
    std::vector<Engine::Gui::SpritePtr> pictures;
    const auto emoticons = Engine::Gui::SpriteCatalog::Find(EMOTICON_SPRITES);
    for (int i = 1; i <= EMOTICON_COUNT; ++i) {
        codes.push_back("(emo" + std::to_string(i) + ")");
        pictures.push_back(emoticons ? emoticons->Get("emo" + std::to_string(i)) : nullptr);
    }
    Prefab::BuildChatBubbles(table->GetTransform(), controller->Players);
    Prefab::BuildInGameChat(table->GetTransform(), std::move(codes), std::move(pictures));
    Prefab::BuildPlayerMenu(table->GetTransform());
    Prefab::BuildIngameInviteFriend(table->GetTransform());
    Prefab::BuildInGameSurprise(table->GetTransform());
    table->SetActive(true);
    return controller;
}

// Registers the table scenes ("SD_InGame", "HD_InGame") with the scene registry.
template <class TController, class TSeat, class TCards> void Register() {
    for (const char* name : {"SD_InGame", "HD_InGame"})
        Engine::SceneManager::Register(name, [] { Build<TController, TSeat, TCards>(); });
}

} // namespace Com::Ombrix::View::TableScene
