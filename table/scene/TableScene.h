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

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Image.h"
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

// Where each seat sits on the 800 x 600 reference screen: the player at the bottom, then round
// the table the way the seats are numbered.
inline const std::vector<Engine::Vector2>& SeatPositions() {
    static const std::vector<Engine::Vector2> positions{{0, -200}, {300, 0}, {0, 200}, {-300, 0}};
    return positions;
}

template <class TController, class TSeat, class TCards> TController* Build() {
    if (!Engine::Gui::EventSystem::Current()) Engine::GameObject::Create("EventSystem")->AddComponent<Engine::Gui::EventSystem>();
    Engine::Prefab popups = Engine::Prefabs::Get("PopupCanvas");
    if (popups.IsValid()) Engine::Object::Instantiate(popups);

    Engine::GameObject* canvas = Prefab::Rect("TableCanvas", nullptr, {800, 600});
    canvas->AddComponent<Engine::Gui::Canvas>();
    Engine::Transform* root = canvas->GetTransform();

    Engine::GameObject* library = Prefab::Rect("CardsSprite", root, {0, 0});
    library->SetActive(false);
    auto* sprites = library->AddComponent<InGame::CardBase::CardsSprite>();
    if (auto catalog = Engine::Gui::SpriteCatalog::Find(CARD_SPRITES)) sprites->SpriteCardsModern = catalog->Sprites();
    library->SetActive(true);

    Engine::GameObject* table = Prefab::Rect("InGame", root, {800, 600});
    table->SetActive(false);
    auto* controller = table->AddComponent<TController>();
    Engine::GameObject* seats = Prefab::Rect("Seats", table->GetTransform(), {800, 600});
    for (int i = 0; i < SEAT_COUNT; ++i) {
        TSeat* seat = Prefab::BuildSeat<TSeat>(seats->GetTransform(), "Seat" + std::to_string(i));
        Prefab::RectOf(seat->GetGameObject())->SetAnchoredPosition(SeatPositions()[static_cast<std::size_t>(i)]);
        controller->Players.emplace_back(seat);
    }

    Engine::GameObject* cards = Prefab::Rect("Cards", table->GetTransform(), {800, 600});
    auto* manager = cards->AddComponent<TCards>();
    manager->BaseCard = Engine::Prefab("Card", [](Engine::Transform* parent) {
        return InGame::CardBase::BuildCard(parent)->GetGameObject();
    });
    manager->Container = cards->GetTransform();

    // Under the table's own buttons, which stay in reach over it.
    if (InGame::WSModule<WebService::Arena::ArenaManager>()) Prefab::BuildEndGamePanel(table->GetTransform());

    Engine::GameObject* top = Prefab::Rect("TopRight", table->GetTransform(), {200, 60}, {300, 270});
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
    table->SetActive(true);
    return controller;
}

// Registers the table scenes ("SD_InGame", "HD_InGame") with the scene registry.
template <class TController, class TSeat, class TCards> void Register() {
    for (const char* name : {"SD_InGame", "HD_InGame"})
        Engine::SceneManager::Register(name, [] { Build<TController, TSeat, TCards>(); });
}

} // namespace Com::Ombrix::View::TableScene
