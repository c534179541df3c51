#pragma once

#include "table/cards/CardItem.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Shadow.h"

namespace Com::Ombrix::View::InGame::CardBase {

inline constexpr Engine::Vector2 CARD_SIZE{100, 140};

// A card object: the card (a rectangle with the view) and its face, which carries the picture,
// the drop shadow and the button, so the button's press zoom leaves the card's own scale alone.
template <class T = CardItem> T* BuildCard(Engine::Transform* parent, const std::string& name = "Card") {
    Engine::GameObject* object = Engine::GameObject::Create<Engine::Gui::RectTransform>(name, parent);
    static_cast<Engine::Gui::RectTransform*>(object->GetTransform())->SetSizeDelta(CARD_SIZE);
    Engine::GameObject* face = Engine::GameObject::Create<Engine::Gui::RectTransform>("Face", object->GetTransform());
    auto* faceRect = static_cast<Engine::Gui::RectTransform*>(face->GetTransform());
    faceRect->SetAnchorMin({0, 0});
    faceRect->SetAnchorMax({1, 1});
    faceRect->SetOffsetMin({0, 0});
    faceRect->SetOffsetMax({0, 0});
    auto* image = face->AddComponent<Engine::Gui::Image>();
    auto* shadow = face->AddComponent<Engine::Gui::Shadow>();
    shadow->SetEnabled(false);
    auto* button = face->AddComponent<EnhancedButton>();
    button->SetTargetGraphic(image);
    T* card = object->AddComponent<T>();
    card->CardImage = image;
    card->CardButton = button;
    return card;
}

} // namespace Com::Ombrix::View::InGame::CardBase
