#pragma once

#include "table/scene/BasePlayer.h"
#include "table/scene/PlayerMenu.h"
#include "table/scene/LabelFit.h"
#include "table/scene/SeatArt.h"
#include "ui/controls/LabelButton.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/picture/DownloadableImage.h"
#include "ui/picture/PicturePrefabs.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/text/LocalizeTexts.h"
#include "ui/widgets/LeagueMedal.h"
#include "ui/widgets/MessageCount.h"
#include "ui/widgets/WidgetPrefabs.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"

#include <string>

// The builders of the table scene's views: what the scene holds of each, wired to its fields.
namespace Com::Ombrix::View::Prefab {

inline Engine::Gui::RectTransform* RectOf(Engine::GameObject* object) {
    return static_cast<Engine::Gui::RectTransform*>(object->GetTransform());
}

// A rectangle of that size centred at `position` in its parent.
inline Engine::GameObject* Rect(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                                Engine::Vector2 position = {0, 0}) {
    Engine::GameObject* object = Engine::GameObject::Create<Engine::Gui::RectTransform>(name, parent);
    RectOf(object)->SetSizeDelta(size);
    RectOf(object)->SetAnchoredPosition(position);
    return object;
}

inline Engine::Gui::RichTextLabel* Label(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                                         Engine::Vector2 position = {0, 0}) {
    return Rect(name, parent, size, position)->AddComponent<Engine::Gui::RichTextLabel>();
}

inline EnhancedButton* Button(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                              Engine::Vector2 position = {0, 0}) {
    Engine::GameObject* object = Rect(name, parent, size, position);
    auto* image = object->AddComponent<Engine::Gui::Image>();
    auto* button = object->AddComponent<EnhancedButton>();
    button->SetTargetGraphic(image);
    return button;
}

// A seat's texts, small enough to keep inside their lines.
inline constexpr float SEAT_NAME_FONT_SIZE = 20;
inline constexpr float SEAT_FONT_SIZE = 17;

// A seat: the picture (which opens the player card), the name and score under it, the turn clock
// around it, the invite and send-surprise buttons, and the anchors of surprises and chat bubbles.
template <class T = BasePlayer> T* BuildSeat(Engine::Transform* parent, const std::string& name = "Seat") {
    Engine::GameObject* object = Rect(name, parent, {160, 200});
    T* seat = object->AddComponent<T>();
    Engine::Transform* root = object->GetTransform();

    // The frame takes the taps and shows a default face: the picture itself is off until a texture arrives.
    Engine::GameObject* picture = Rect("Avatar", root, {120, 120}, {0, 30});
    auto* frame = picture->AddComponent<Engine::Gui::Image>();
    frame->SetSprite(SeatArt::DefaultAvatar());
    auto* avatar = picture->AddComponent<Component::PlayerAvatar>();
    auto* raw = Rect("Picture", picture->GetTransform(), {120, 120})->AddComponent<Engine::Gui::RawImage>();
    avatar->RealAvatar = raw;
    auto* avatarButton = picture->AddComponent<EnhancedButton>();
    avatarButton->SetTargetGraphic(frame);
    avatar->Button = avatarButton;
    seat->Avatar = avatar;

    // Drawn over the picture, so the count on the ring's edge is not hidden under it; the taps go through
    // to the picture.
    Engine::GameObject* clock = Rect("Clock", root, {140, 140}, {0, 30});
    auto* ring = clock->AddComponent<Engine::Gui::Image>();
    ring->SetRaycastTarget(false);
    ring->SetSprite(SeatArt::ClockRing());
    ring->SetColor({1, 0.8f, 0.25f, 1});
    ring->SetType(Engine::Gui::Image::Type::Filled);
    auto* turnClock = clock->AddComponent<Clock>();
    turnClock->Circle = ring;
    // The count at the ring's lower right, clear of the send-surprise button above it and the name under it.
    turnClock->Label = Label("Count", clock->GetTransform(), {24, 30}, {64, -46});
    turnClock->Label->SetFontSize(SEAT_FONT_SIZE);
    turnClock->Label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    turnClock->Label->SetRaycastTarget(false);
    // Shown by the seat while a turn runs.
    turnClock->Label->GetGameObject()->SetActive(false);
    seat->PlayerClock = turnClock;

    // Name and score one above the other under the picture, each line inside its own box.
    seat->Name = Label("Name", root, {140, 26}, {0, -47});
    seat->Name->SetFontSize(SEAT_NAME_FONT_SIZE);
    seat->ScoreLabel = Label("Score", root, {160, 26}, {0, -74});
    seat->ScoreLabel->SetFontSize(SEAT_FONT_SIZE);
    for (auto* line : {seat->Name.Get(), seat->ScoreLabel.Get()}) {
        line->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
        line->SetWordWrap(false);
    }
    EnhancedButton* invite = Button("InviteButton", root, {60, 60}, {0, 30});
    invite->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetSprite(SeatArt::InviteSymbol());
    seat->InviteButton = invite;
    EnhancedButton* surprise = Button("SendSurpriseButton", root, {40, 40}, {70, 80});
    surprise->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetSprite(SeatArt::SurpriseSymbol());
    seat->SendSurpriseButton = surprise;
    seat->PlaceSurpriseItem = RectOf(Rect("SurprisePlace", root, {10, 10}, {0, 30}));
    seat->ShowChatPlace = RectOf(Rect("ChatPlace", root, {10, 10}, {0, 110}));

    // The medals sit on the picture's left corners.
    auto* medal = Component::Prefabs::BuildLeagueMedal(root, {40, 40}, 3);
    RectOf(medal->GetGameObject())->SetAnchoredPosition({-62, 78});
    medal->GetGameObject()->SetActive(false);
    seat->_medal = medal;
    auto* rank = Component::Prefabs::BuildDownloadableImage(root, {36, 36});
    RectOf(rank->GetGameObject())->SetAnchoredPosition({-62, -18});
    seat->RankMedal = rank;
    for (const auto& star : medal->_leagueStar->Stars)
        if (star) star->GetComponent<Engine::Gui::Image>()->SetColor({1, 0.8f, 0.2f, 1});
    // A medal not (yet) downloaded leaves its corner empty.
    for (Component::Control::DownloadableImage* image : {medal->_medal.Get(), rank}) {
        image->_defaultColor = Engine::Color::Clear();
        if (image->_rawImage) image->_rawImage->SetColor(Engine::Color::Clear());
    }
    return seat;
}

// Keeps the label in the player's language, under `key`, through every change of language.
inline Engine::Gui::RichTextLabel* Keyed(Engine::Gui::RichTextLabel* label, const std::string& key) {
    // Keyed before it wakes, since it asks for its text then.
    Engine::GameObject* object = label->GetGameObject();
    const bool active = object->ActiveSelf();
    object->SetActive(false);
    object->AddComponent<Component::Localize::LocalizeTextComponent>()->languageKey = key;
    object->SetActive(active);
    return label;
}

// A button with its caption in the player's language, kept on one line inside the button.
inline EnhancedButton* CaptionedButton(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                                       Engine::Vector2 position, const std::string& key) {
    EnhancedLabelButton* button = Kit::LabelledButton(name, parent, position, size);
    Engine::Gui::RichTextLabel* label = button->Label();
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    Keyed(label, key);
    FitOneLine(*label, 22);
    return button->Button.Get();
}

// The player card, resting off screen to the left until it is shown.
inline PlayerMenu* BuildPlayerMenu(Engine::Transform* parent) {
    Engine::GameObject* object = Rect("PlayerMenu", parent, {0, 0});
    auto* menu = object->AddComponent<PlayerMenu>();
    Engine::Transform* root = object->GetTransform();
    menu->_showPosition = RectOf(Rect("ShowPosition", root, {0, 0}, {0, 0}));
    menu->_hidePosition = RectOf(Rect("HidePosition", root, {0, 0}, {-1200, 0}));
    Engine::GameObject* card = Rect("Card", root, {420, 300});
    card->AddComponent<Engine::Gui::Image>();
    menu->_background = RectOf(card);
    Engine::Transform* c = card->GetTransform();
    menu->_playerNameTxt = Label("Name", c, {300, 40}, {40, 110});
    menu->_accountIdTxt = Label("AccountId", c, {300, 30}, {40, 70});
    menu->_victoriesTxt = Label("Victories", c, {140, 30}, {-60, 20});
    menu->_victoryRateTxt = Label("VictoryRate", c, {140, 30}, {90, 20});
    menu->_addFriendButton = CaptionedButton("AddFriendButton", c, {120, 50}, {-140, -100}, "ADD_FRIEND");
    menu->_muteButton = CaptionedButton("MuteButton", c, {120, 50}, {0, -100}, "MUTE");
    menu->_reportButton = CaptionedButton("ReportButton", c, {120, 50}, {140, -100}, "REPORT");
    menu->_friendObj = Rect("FriendMark", c, {40, 40}, {-140, -50});
    menu->_disableChatIcon = Rect("MutedMark", c, {40, 40}, {0, -50});
    menu->_closeButton = Button("CloseButton", c, {50, 50}, {185, 125});
    menu->_closeButton->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetSprite(SeatArt::CloseSymbol());
    return menu;
}

} // namespace Com::Ombrix::View::Prefab
