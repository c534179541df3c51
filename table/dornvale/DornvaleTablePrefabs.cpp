#include "table/dornvale/DornvaleTablePrefabs.h"

#include "table/cards/CardPrefab.h"
#include "table/dornvale/DornvaleCardItem.h"
#include "table/dornvale/DornvaleCardManager.h"
#include "table/dornvale/DornvaleGame.h"
#include "table/dornvale/DornvalePlayer.h"
#include "table/dornvale/GameControlButton.h"
#include "table/scene/WidgetIngame.h"
#include "ui/controls/LabelButton.h"
#include "ui/core/PrefabKit.h"

#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"

#include <memory>
#include <string>

namespace Com::Ombrix::Dornvale::View::InGame::Prefab {

namespace {

namespace Kit = ::Com::Ombrix::View::Kit;
using Engine::GameObject;
using Engine::Transform;
using ::Com::Ombrix::View::NotificationGame;
using ::Com::Ombrix::View::WidgetIngame;
using Player::DornvalePlayer;
using Player::TitlePlayer;

// On the 800 x 600 table: the player's seat in the lower left corner, the other three round the
// table, the hand fanned at less than half size right of the player's seat, above the chat's swipe
// strip along the bottom edge.
const Engine::Vector2 SeatAt[] = {{-330, -185}, {320, 60}, {0, 200}, {-320, 60}};
const Engine::Vector2 StackAt[] = {{0, 0}, {190, 60}, {110, 200}, {-190, 60}};
constexpr Engine::Vector2 HandAt{70, -165};
constexpr float HandScale = 0.42f;
constexpr float StackScale = 0.4f;
constexpr float CentreScale = 0.5f;

Transform* Anchor(const std::string& name, Transform* parent, Engine::Vector2 at, float scale) {
    GameObject* object = Kit::Placed(name, parent, at, {0, 0});
    object->GetTransform()->SetLocalScale({scale, scale, 1});
    return object->GetTransform();
}

NotificationGame* Notice(const std::string& name, Transform* parent, Engine::Vector2 at) {
    GameObject* object = Kit::Placed(name, parent, at, {460, 50});
    object->AddComponent<Engine::Gui::Image>()->SetColor({0.05f, 0.05f, 0.1f, 0.8f});
    auto* notice = object->AddComponent<NotificationGame>();
    notice->Notification = Kit::Label("Text", object->GetTransform(), {0, 0}, {440, 44});
    notice->Notification->SetColor(Engine::Color::White());
    return notice;
}

Engine::Animation* Effect(const std::string& name, Transform* parent, Engine::Vector2 at, float length) {
    GameObject* object = Kit::Placed(name, parent, at, {360, 60});
    auto* animation = object->AddComponent<Engine::Animation>();
    animation->AddClip(std::make_shared<Engine::AnimationClip>(name, length));
    auto* caption = Kit::Label("Caption", object->GetTransform(), {0, 0}, {360, 60});
    caption->SetColor({1, 0.85f, 0.3f, 1});
    object->SetActive(false);
    return animation;
}

// A widget with a dark plate and one white label.
template <class T>
T* Badge(const std::string& name, Transform* parent, Engine::Vector2 at, Engine::Vector2 size,
         Engine::Gui::RichTextLabel** text, const std::string& content = {}) {
    GameObject* object = Kit::Placed(name, parent, at, size);
    object->AddComponent<Engine::Gui::Image>()->SetColor({0.1f, 0.1f, 0.15f, 0.9f});
    T* widget = object->AddComponent<T>();
    auto* label = Kit::Label("Text", object->GetTransform(), {0, 0}, size);
    label->SetColor(Engine::Color::White());
    label->SetText(content);
    if (text) *text = label;
    return widget;
}

void CompleteSeat(DornvalePlayer& seat, int index) {
    Transform* root = seat.GetTransform();
    Kit::RectOf(seat.GetGameObject())->SetAnchoredPosition(SeatAt[index]);
    GameObject* background = Kit::Placed("ActiveBg", root, {0, 30}, {150, 150});
    background->AddComponent<Engine::Gui::Image>()->SetColor({1, 0.85f, 0.3f, 0.6f});
    background->GetTransform()->SetAsFirstSibling();
    background->SetActive(false);
    seat._activeBg = background;

    Engine::Gui::RichTextLabel* remain = nullptr;
    seat.RemainCardEff = Badge<WidgetIngame>("RemainCard", root, {62, -10}, {36, 30}, &remain);
    seat.RemainCardText = remain;
    seat._passWidget = Badge<WidgetIngame>("PassBubble", root, {0, 110}, {90, 34}, nullptr, "PASS");

    Engine::Gui::RichTextLabel* titleText = nullptr;
    auto* title = Badge<TitlePlayer>("Title", root, {0, -115}, {150, 30}, &titleText);
    title->_titleText = titleText;
    title->_background = title->GetGameObject()->GetComponent<Engine::Gui::Image>();
    auto* clips = title->GetGameObject()->AddComponent<Engine::Animation>();
    clips->AddClip(std::make_shared<Engine::AnimationClip>(TitlePlayer::NONE_DORNVALE_CLIP, 1.0f));
    clips->AddClip(std::make_shared<Engine::AnimationClip>(TitlePlayer::DORNVALE_CLIP, 1.0f));
    GameObject* crown = Kit::Placed("Crown", title->GetTransform(), {0, 26}, {40, 22});
    crown->AddComponent<Engine::Gui::Image>()->SetColor({1, 0.8f, 0.1f, 1});
    crown->SetActive(false);
    title->_crownObj = crown;
    seat.Title = title;

    seat.TotalScoreLabel = Kit::Label("TotalScore", root, {0, -140}, {160, 24});
    seat.TotalScoreLabel->SetColor(Engine::Color::White());
    seat._fxEqualizing = Effect("Equalizing", root, {0, 30}, 1.0f);
    seat._fxScale = Effect("ScaleFx", root, {0, 30}, 0.5f);
    seat._rightPlayer = index == 1;
    seat._selfPlayer = index == 0;
}

void CompleteCards(DornvaleCardManager& cards) {
    Transform* root = cards.GetTransform();
    cards.BaseCard = Engine::Prefab("DornvaleCard", [](Transform* parent) {
        return ::Com::Ombrix::View::InGame::CardBase::BuildCard<DornvaleCardItem>(parent)->GetGameObject();
    });
    cards.DeskCardPosition = Anchor("Desk", root, {-150, 150}, StackScale);
    cards.CenterUnderPosition = Anchor("CenterUnder", root, {0, 10}, CentreScale);
    cards.CenterUponPosition = Anchor("CenterUpon", root, {0, 10}, CentreScale);
    cards.HandPosition.clear();
    cards.WinTrickPositions.clear();
    for (int i = 0; i < 4; ++i) {
        cards.HandPosition.emplace_back(i == 0 ? Anchor("Hand0", root, HandAt, HandScale)
                                               : Anchor("Hand" + std::to_string(i), root, StackAt[i], StackScale));
        cards.WinTrickPositions.emplace_back(Anchor("WinTrick" + std::to_string(i), root, SeatAt[i], 0.2f));
    }
}

GameControlButton* BuildControl(Transform* parent) {
    GameObject* object = Kit::Placed("GameControlButton", parent, {HandAt.x, -110}, {340, 60});
    auto* control = object->AddComponent<GameControlButton>();
    auto* pass = Kit::LabelledButton("PassButton", object->GetTransform(), {-90, 0}, {150, 50});
    pass->Label()->SetText("PASS");
    auto* play = Kit::LabelledButton("PlayButton", object->GetTransform(), {90, 0}, {150, 50});
    play->Label()->SetText("PLAY");
    control->_passObj = pass->GetGameObject();
    control->_playObj = play->GetGameObject();
    return control;
}

} // namespace

void CompleteDornvaleTable(DornvaleGame& game) {
    Transform* root = game.GetTransform();
    if (auto* cards = game.GetComponentInChildren<DornvaleCardManager>(true)) CompleteCards(*cards);
    for (std::size_t i = 0; i < game.Players.size() && i < 4; ++i)
        if (auto* seat = dynamic_cast<DornvalePlayer*>(game.Players[i].Get())) CompleteSeat(*seat, static_cast<int>(i));

    game._buttonController = BuildControl(root);
    game._baseGameNoti = Notice("HighestCardNotice", root, {0, 120});
    game._subNoti = Notice("MustPassNotice", root, {0, 120});
    game._subNoti->Notification->SetText("No card can beat the table: pass");
    game._swapNoti = Notice("SwapNotice", root, {0, 70});
    game._fxNormalRoundAnnounce = Effect("NormalRoundAnnounce", root, {0, 60}, 2.0f);
    game._fxFinalRoundAnnounce = Effect("FinalRoundAnnounce", root, {0, 60}, 2.0f);
    game._fxRevolution = Effect("RevolutionFx", root, {0, 60}, 1.5f);
    game._fxRerevolution = Effect("ReRevolutionFx", root, {0, 60}, 1.5f);
    game._fxShake = Effect("ShakeFx", root, {0, 0}, 0.5f);
}

} // namespace Com::Ombrix::Dornvale::View::InGame::Prefab
