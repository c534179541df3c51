/*
 * Builds the card table's objects in code and wires them into the components that run them.
 * CompleteDornvaleTable is the entry: it completes the cards and seats already in the scene, then
 * creates the controls, notices, effects and panels under the game's root and stores them in the
 * game's fields. One index from 0 to 3 ties together a seat, its screen edge, its hand, its tricks
 * and its pass bubble, with 0 for the player's own seat. Creation order matters, since later
 * siblings draw over earlier ones, and some objects stay inactive until wired, because components
 * wake on activation.
 */
#include "table/dornvale/DornvaleTablePrefabs.h"

#include "table/cards/CardPrefab.h"
#include "table/dornvale/AssholeFx.h"
#include "table/dornvale/DornvaleCardItem.h"
#include "table/dornvale/DornvaleCardManager.h"
#include "table/dornvale/DornvaleEndGame.h"
#include "table/dornvale/DornvaleEndRound.h"
#include "table/dornvale/DornvalePiggyBankComponent.h"
#include "table/dornvale/DornvaleReplayGameComponent.h"
#include "table/dornvale/DornvaleGame.h"
#include "table/dornvale/DornvalePlayer.h"
#include "table/dornvale/DornvaleScorePanel.h"
#include "table/dornvale/GameControlButton.h"
#include "table/dornvale/PlayerMenuName.h"
#include "table/look/DornvaleGameUIConfig.h"
#include "table/panels/JackpotViews.h"
#include "table/scene/BasePlayer.h"
#include "table/scene/PlayerMenu.h"
#include "table/scene/SeatArt.h"
#include "table/scene/TableComponents.h"
#include "table/scene/TableScene.h"
#include "table/scene/WidgetIngame.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/picture/SocialAvatars.h"
#include "ui/controls/LabelButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/text/AnimatedTexts.h"

#include "core/language/LanguageManager.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"

#include <memory>
#include <string>
#include <vector>

namespace Com::Ombrix::Dornvale::View::InGame::Prefab {

namespace {

namespace Kit = ::Com::Ombrix::View::Kit;
using Engine::GameObject;
using Engine::Transform;
using ::Com::Ombrix::View::NotificationGame;
using ::Com::Ombrix::View::WidgetIngame;
using Player::DornvalePlayer;
using Player::TitlePlayer;

namespace TableScene = ::Com::Ombrix::View::TableScene;

// On the reference table: the player's seat at the bottom left of the hand, the other three round
// the table, the hand fanned at less than half size along the bottom, above the chat's swipe strip
// along the bottom edge. Each seat, its cards and its tricks keep to the seat's edge of the screen;
// the hand and its buttons to the bottom.
const Engine::Vector2 SeatAt[] = {{-320, -170}, {300, 60}, {0, 200}, {-300, 60}};
// Anchors are fractions of the parent with y growing upward: this is the middle of the bottom
// edge, the next the upper left corner.
constexpr Engine::Vector2 Bottom{0.5f, 0};
constexpr Engine::Vector2 TopLeft{0, 1};
// Entry 0 is not read, because seat 0's hand goes to HandAt. The side seats' stacks sit nearer the
// middle than the seats: x 190 against 300.
const Engine::Vector2 StackAt[] = {{0, 0}, {190, 60}, {110, 200}, {-190, 60}};
// A seat's pass bubble, from the seat: over it, except at the top edge, where it goes beside the
// picture. At the sides it sits lower, on the ring, clear of the score notepad in the top corner.
const Engine::Vector2 PassAt[] = {{0, 110}, {0, 95}, {-130, 30}, {0, 95}};
// The x is shared with the pass and play buttons, so moving the hand sideways takes them along.
constexpr Engine::Vector2 HandAt{70, -165};
constexpr float HandScale = 0.42f;
constexpr float StackScale = 0.4f;
constexpr float CentreScale = 0.5f;

// No range check: the index must be a seat number from 0 to 3, as the callers' loops give it.
Engine::Vector2 SeatEdge(int index) { return TableScene::SeatAnchors()[static_cast<std::size_t>(index)]; }

// Makes an empty marker whose place and scale the cards take over. Placed and Pin get the same
// position, measured on the reference table; the pin only decides which edge the marker follows
// when the window's shape differs.
Transform* Anchor(const std::string& name, Transform* parent, Engine::Vector2 at, float scale,
                  Engine::Vector2 pinnedTo = {0.5f, 0.5f}) {
    GameObject* object = Kit::Placed(name, parent, at, {0, 0});
    TableScene::Pin(Kit::RectOf(object), pinnedTo, at);
    object->GetTransform()->SetLocalScale({scale, scale, 1});
    return object->GetTransform();
}

// The table's notices stand clear of the seats, the trick and the buttons: the turn's notices
// between the top seat's score plates and the trick, the exchange's between the trick and the
// buttons, so that both can show at once. Each holds two lines: one naming the cards exchanged can
// run long.
constexpr Engine::Vector2 TurnNoticeAt{0, 77};
// With plates 60 high, the turn notice covers y 47 to 107 and this one -84 to -24, just above the
// buttons, whose top is at -110 + 25 = -85. A taller plate would touch them.
constexpr Engine::Vector2 ExchangeNoticeAt{0, -54};

NotificationGame* Notice(const std::string& name, Transform* parent, Engine::Vector2 at) {
    GameObject* object = Kit::Placed(name, parent, at, {560, 60});
    object->AddComponent<Engine::Gui::Image>()->SetColor({0.05f, 0.05f, 0.1f, 0.8f});
    auto* notice = object->AddComponent<NotificationGame>();
    // The label leaves 10 units free at each side and 2 above and below. Unlike Effect, this
    // helper returns its object active.
    notice->Notification = Kit::Label("Text", object->GetTransform(), {0, 0}, {540, 56});
    notice->Notification->SetColor(Engine::Color::White());
    notice->Notification->SetFontSize(22);
    notice->Notification->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    return notice;
}

Engine::Animation* Effect(const std::string& name, Transform* parent, Engine::Vector2 at, float length) {
    GameObject* object = Kit::Placed(name, parent, at, {360, 60});
    auto* animation = object->AddComponent<Engine::Animation>();
    // The clip carries the object's name and a length but no events; its name is the one to play
    // it by.
    animation->AddClip(std::make_shared<Engine::AnimationClip>(name, length));
    auto* caption = Kit::Label("Caption", object->GetTransform(), {0, 0}, {360, 60});
    caption->SetColor({1, 0.85f, 0.3f, 1});
    // Hidden until played, so whoever plays the effect has to activate the object first.
    object->SetActive(false);
    return animation;
}

// The effect's caption is its revolution caption.
Engine::Animation* RevolutionEffect(const std::string& name, Transform* parent) {
    Engine::Animation* effect = Effect(name, parent, {0, 60}, 1.5f);
    auto* caption = effect->GetGameObject()->AddComponent<::Com::Ombrix::Fx::RevolutionFx>();
    // Effect has already deactivated the object, so the search must include inactive children
    // (true). Otherwise it would find no label and the lines below would use a null reference.
    caption->_revolutionTxt = effect->GetComponentInChildren<Engine::Gui::RichTextLabel>(true);
    // Announced across the middle of the table, over the trick.
    Kit::RectOf(effect->GetGameObject())->SetSizeDelta({600, 90});
    // The label is a child with a size of its own; enlarging only its parent would leave the
    // caption, at font size 60, in a 360 by 60 box.
    Kit::RectOf(caption->_revolutionTxt->GetGameObject())->SetSizeDelta({600, 90});
    caption->_revolutionTxt->SetFontSize(60);
    caption->_revolutionTxt->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    return effect;
}

// The first finisher's mark, put on the seat by the table: a plate with the bottom title, whose clip
// pulses the seat half a second in and ends the mark a second later.
Engine::Animation* FirstEndAssholeEffect(Transform* parent) {
    GameObject* object = Kit::Placed("FirstEndAssholeFx", parent, {0, 0}, {150, 40});
    object->AddComponent<Engine::Gui::Image>()->SetColor({0.45f, 0.2f, 0.1f, 0.9f});
    auto* caption = Kit::Label("Caption", object->GetTransform(), {0, 0}, {150, 40});
    caption->SetColor(Engine::Color::White());
    caption->SetFontSize(18);
    caption->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    caption->SetText(::Com::Ombrix::Language::Translate("DORNVALE_TITLE_ASSHOLE"));
    // Sits on the same object as the animation, whose clip events below carry the names this
    // component defines.
    object->AddComponent<::Com::Ombrix::View::AssholeFx>();
    auto* animation = object->AddComponent<Engine::Animation>();
    // The second event falls on the clip's very end, 1.5 s. A shorter clip would stop before it
    // and the mark would not be ended.
    animation->AddClip(std::make_shared<Engine::AnimationClip>(
        "FirstEndAsshole", 1.5f, Engine::WrapMode::Default,
        std::vector<Engine::AnimationEvent>{{0.5f, ::Com::Ombrix::View::AssholeFx::EVENT_ASSHOLE},
                                            {1.5f, ::Com::Ombrix::View::AssholeFx::EVENT_ASSHOLE_END}}));
    object->SetActive(false);
    return animation;
}

// A widget with a dark plate and one white label, its caption under `key` when one is given.
template <class T>
T* Badge(const std::string& name, Transform* parent, Engine::Vector2 at, Engine::Vector2 size,
         Engine::Gui::RichTextLabel** text, const std::string& key = {}) {
    GameObject* object = Kit::Placed(name, parent, at, size);
    object->AddComponent<Engine::Gui::Image>()->SetColor({0.1f, 0.1f, 0.15f, 0.9f});
    T* widget = object->AddComponent<T>();
    auto* label = Kit::Label("Text", object->GetTransform(), {0, 0}, size);
    label->SetColor(Engine::Color::White());
    label->SetFontSize(18);
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    label->SetWordWrap(false);
    if (!key.empty()) ::Com::Ombrix::View::Prefab::Keyed(label, key);
    // Callers whose caption is fixed by a key, such as the pass bubble, pass null and get no label
    // back.
    if (text) *text = label;
    return widget;
}

// One of the seat's two figures under its name, on a plate with its caption.
void Figure(Engine::Gui::RichTextLabel* value, Transform* seat, const std::string& name, float x, const char* captionKey) {
    // A seat without this label gets no plate or caption either.
    if (!value) return;
    // The two plates sit at x -40 and 40, so at a width of 76 they span -78 to -2 and 2 to 78,
    // leaving a gap of 4.
    GameObject* plate = Kit::Box(name + "Plate", seat, {x, -74}, {76, 24}, {0, 0, 0, 0.45f});
    // Side by side, the caption's box and the value's meet without overlapping; the caption's 12 reads
    // at 12 pixels still in a window scaled down to 1280 x 720.
    auto* title = Kit::Label("Caption", plate->GetTransform(), {-17, 0}, {40, 24});
    ::Com::Ombrix::View::Prefab::FitOneLine(*::Com::Ombrix::View::Prefab::Keyed(title, captionKey), 12);
    title->SetColor({0.78f, 0.82f, 0.78f, 1});
    title->SetAlignment(Engine::Gui::TextAnchor::MiddleLeft);
    Engine::Gui::RectTransform* box = Kit::RectOf(value->GetGameObject());
    box->SetParent(plate->GetTransform(), false);
    // On the 76-wide plate the caption covers x -37 to 3 and this box 3 to 37, so widening one
    // means narrowing the other.
    box->SetSizeDelta({34, 24});
    box->SetAnchoredPosition({20, 0});
    value->SetFontSize(16);
    value->SetColor(Engine::Color::White());
    value->SetAlignment(Engine::Gui::TextAnchor::MiddleRight);
    value->SetWordWrap(false);
}

// Works on a seat that exists already: it pins it, adds the parts this game needs and fills the
// seat's references. The index picks the layout entries and decides which seat is the player's
// own, so it must be the seat's position in the game's list, 0 to 3.
void CompleteSeat(DornvalePlayer& seat, int index) {
    Transform* root = seat.GetTransform();
    TableScene::Pin(Kit::RectOf(seat.GetGameObject()), SeatEdge(index), SeatAt[index]);
    GameObject* background = Kit::Placed("ActiveBg", root, {0, 30}, {150, 150});
    background->AddComponent<Engine::Gui::Image>()->SetColor({1, 0.85f, 0.3f, 0.6f});
    // First among the siblings, so the highlight is drawn behind the picture and the rest of the
    // seat.
    background->GetTransform()->SetAsFirstSibling();
    background->SetActive(false);
    seat._activeBg = background;

    Engine::Gui::RichTextLabel* remain = nullptr;
    // On the ring's right, clear of the turn count under it and the surprise button over it.
    seat.RemainCardEff = Badge<WidgetIngame>("RemainCard", root, {62, 20}, {36, 30}, &remain);
    seat.RemainCardText = remain;
    // Takes its place from PassAt, whose entry for seat 2, at the top edge, is the only one beside
    // the picture.
    seat._passWidget =
        Badge<WidgetIngame>("PassBubble", root, PassAt[index], {90, 34}, nullptr, "DORNVALE_INGAME_PASSED");

    Engine::Gui::RichTextLabel* titleText = nullptr;
    auto* title = Badge<TitlePlayer>("Title", root, {0, -115}, {150, 30}, &titleText);
    title->_titleText = titleText;
    title->_background = title->GetGameObject()->GetComponent<Engine::Gui::Image>();
    auto* clips = title->GetGameObject()->AddComponent<Engine::Animation>();
    clips->AddClip(std::make_shared<Engine::AnimationClip>(TitlePlayer::NONE_DORNVALE_CLIP, 1.0f));
    clips->AddClip(std::make_shared<Engine::AnimationClip>(TitlePlayer::DORNVALE_CLIP, 1.0f));
    // The title plate is 30 high, so its top is at 15; the crown, 22 high around y 26, stands
    // exactly on it, from 15 to 37.
    GameObject* crown = Kit::Placed("Crown", title->GetTransform(), {0, 26}, {40, 22});
    crown->AddComponent<Engine::Gui::Image>()->SetColor({1, 0.8f, 0.1f, 1});
    crown->SetActive(false);
    title->_crownObj = crown;
    seat.Title = title;

    // The round's score and the game's total side by side under the name.
    seat.TotalScoreLabel = Kit::Label("TotalScore", root, {0, 0}, {40, 24});
    // The round score's label comes from the base seat and may be absent; Figure moves either
    // label onto its plate, so the position given to TotalScore above does not last.
    Figure(seat.ScoreLabel.Get(), root, "Score", -40, "DORNVALE_INGAME_POINTS");
    Figure(seat.TotalScoreLabel.Get(), root, "Total", 40, "DORNVALE_INGAME_TOTAL");
    seat._fxEqualizing = Effect("Equalizing", root, {0, 30}, 1.0f);
    seat._fxScale = Effect("ScaleFx", root, {0, 30}, 0.5f);
    seat._rightPlayer = index == 1;
    seat._selfPlayer = index == 0;
    // The hand fans out right of the player's own seat: its badge, turn count and rank medal go to
    // the picture's other side.
    if (index == 0) {
        std::vector<Engine::GameObject*> sides{seat.RemainCardEff->GetGameObject()};
        if (seat.PlayerClock && seat.PlayerClock->Label) sides.push_back(seat.PlayerClock->Label->GetGameObject());
        if (seat.RankMedal) sides.push_back(seat.RankMedal->GetGameObject());
        // Mirrors x and keeps y: the card badge goes from 62, 20 to -62, 20. It runs after the
        // parts are placed, since it reads their current positions.
        for (Engine::GameObject* side : sides) {
            Engine::Gui::RectTransform* rect = Kit::RectOf(side);
            rect->SetAnchoredPosition({-rect->AnchoredPosition().x, rect->AnchoredPosition().y});
        }
    }
}

// The card's shuffle states, one per trigger; a shuffle ends by putting the animator to rest, while
// a ready state holds until the shuffle that follows it.
std::shared_ptr<const Engine::AnimatorController> ShuffleController() {
    // Built on the first call and shared by the cards from then on, which works because it is
    // handed out as const: a card's current state lives in its own animator. The loops make 2 x 2
    // x 2 = 8 states besides Rest, for example ShuffleReadyLeft and ShuffleRight_S.
    static const std::shared_ptr<const Engine::AnimatorController> made = [] {
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->states.push_back({"Rest", nullptr});
        for (const char* side : {"Left", "Right"}) {
            for (const char* table : {"", "_S"}) {
                for (const bool ready : {true, false}) {
                    const std::string name = std::string(ready ? "ShuffleReady" : "Shuffle") + side + table;
                    // Parameter, state and clip share one name, so setting the trigger ShuffleLeft
                    // leads to the state ShuffleLeft.
                    controller->parameters.push_back({name, Engine::AnimatorControllerParameterType::Trigger});
                    std::vector<Engine::AnimationEvent> events;
                    // Fires at 0.4 s, the length of a shuffle clip, so the two numbers have to
                    // change together. Ready clips get no event and therefore do not end
                    // themselves.
                    if (!ready) events.push_back({0.4f, DornvaleCardItem::DISABLE_ANIMATION});
                    controller->states.push_back(
                        {name, std::make_shared<Engine::AnimationClip>(name, ready ? 0.3f : 0.4f, Engine::WrapMode::Once,
                                                                       std::move(events))});
                    // A card readies only from rest: one whose shuffle came first is not held back.
                    controller->transitions.push_back(
                        {ready ? "Rest" : "", name, {{Engine::AnimatorConditionMode::If, name}}});
                }
            }
        }
        return controller;
    }();
    return made;
}

GameObject* BuildDornvaleCard(Transform* parent) {
    auto* card = ::Com::Ombrix::View::InGame::CardBase::BuildCard<DornvaleCardItem>(parent);
    auto* animator = card->GetGameObject()->AddComponent<Engine::Animator>();
    animator->SetController(ShuffleController());
    // Off until a shuffle starts; the code that sets a trigger has to enable the animator first.
    animator->SetEnabled(false);
    card->_animator = animator;
    return card->GetGameObject();
}

void CompleteCards(DornvaleCardManager& cards) {
    Transform* root = cards.GetTransform();
    // Stores the building function under a name, so cards are built when they are instantiated,
    // not here.
    cards.BaseCard = Engine::Prefab("DornvaleCard", BuildDornvaleCard);
    cards.DeskCardPosition = Anchor("Desk", root, {-150, 150}, StackScale);
    cards.CenterUnderPosition = Anchor("CenterUnder", root, {0, 10}, CentreScale);
    // Same place and scale as CenterUnder; being created later, it draws its cards over those of
    // the other.
    cards.CenterUponPosition = Anchor("CenterUpon", root, {0, 10}, CentreScale);
    // Emptied so that the lists hold exactly four entries, at the seats' indices, even if
    // something was in them before.
    cards.HandPosition.clear();
    cards.WinTrickPositions.clear();
    for (int i = 0; i < 4; ++i) {
        // The own hand follows the bottom edge at a scale of its own; the other hands stay with
        // their seats' edges.
        cards.HandPosition.emplace_back(i == 0 ? Anchor("Hand0", root, HandAt, HandScale, Bottom)
                                               : Anchor("Hand" + std::to_string(i), root, StackAt[i], StackScale, SeatEdge(i)));
        // Won tricks shrink to a fifth and land on the seat itself, not on its card stack.
        cards.WinTrickPositions.emplace_back(Anchor("WinTrick" + std::to_string(i), root, SeatAt[i], 0.2f, SeatEdge(i)));
    }
}

GameControlButton* BuildControl(Transform* parent) {
    GameObject* object = Kit::Placed("GameControlButton", parent, {HandAt.x, -110}, {340, 60});
    TableScene::Pin(Kit::RectOf(object), Bottom, {HandAt.x, -110});
    auto* control = object->AddComponent<GameControlButton>();
    using ::Com::Ombrix::View::Prefab::CaptionedButton;
    // Stores game objects, not buttons, so each can be shown or hidden whole. The buttons cover x
    // -165 to -15 and 15 to 165 in a frame 340 wide.
    control->_passObj = CaptionedButton("PassButton", object->GetTransform(), {150, 50}, {-90, 0}, "DORNVALE_INGAME_PASS")
                            ->GetGameObject();
    control->_playObj = CaptionedButton("PlayButton", object->GetTransform(), {150, 50}, {90, 0}, "DORNVALE_INGAME_PLAY")
                            ->GetGameObject();
    return control;
}

// Shows the content as given, without translation; texts that depend on the language go through
// Caption.
Engine::Gui::RichTextLabel* Text(const std::string& name, Transform* parent, Engine::Vector2 at, Engine::Vector2 size,
                                 float fontSize, const std::string& content = {},
                                 Engine::Gui::TextAnchor alignment = Engine::Gui::TextAnchor::MiddleLeft) {
    auto* label = Kit::Label(name, parent, at, size);
    label->SetAlignment(alignment);
    label->SetColor(Engine::Color::White());
    label->SetFontSize(fontSize);
    label->SetText(content);
    return label;
}

// A white caption in the player's language.
Engine::Gui::RichTextLabel* Caption(const std::string& name, Transform* parent, Engine::Vector2 at, Engine::Vector2 size,
                                    float fontSize, const std::string& key,
                                    Engine::Gui::TextAnchor alignment = Engine::Gui::TextAnchor::MiddleLeft) {
    return ::Com::Ombrix::View::Prefab::Keyed(Text(name, parent, at, size, fontSize, {}, alignment), key);
}

// The round counter over the players' game totals, in the upper left corner.
DornvaleScorePanelGame* BuildScorePanel(Transform* parent) {
    GameObject* object = Kit::Placed("ScorePanel", parent, {-300, 235}, {180, 120});
    TableScene::Pin(Kit::RectOf(object), TopLeft, {-300, 235});
    object->AddComponent<Engine::Gui::Image>()->SetColor({0.05f, 0.05f, 0.1f, 0.75f});
    auto* panel = object->AddComponent<DornvaleScorePanelGame>();
    Transform* root = object->GetTransform();
    Caption("RoundTitle", root, {-40, 44}, {84, 24}, 16, "DORNVALE_INGAME_ROUND");
    panel->_round = Text("Round", root, {45, 44}, {70, 24}, 16, "0/0", Engine::Gui::TextAnchor::MiddleRight);
    for (int i = 0; i < 4; ++i) {
        // Rows are 22 apart and 22 high, at y 20, -2, -24 and -46, so they touch without
        // overlapping and the last ends at -57, inside the panel's -60.
        GameObject* rowObject = Kit::Placed("Score" + std::to_string(i), root, {0, 20.f - 22.f * i}, {170, 22});
        auto* row = rowObject->AddComponent<DornvaleScorePanelItem>();
        row->_playerName = Text("Name", rowObject->GetTransform(), {-24, 0}, {110, 22}, 15);
        row->_playerTotalScore = Text("Total", rowObject->GetTransform(), {56, 0}, {46, 22}, 15, "0", Engine::Gui::TextAnchor::MiddleRight);
        // List order is screen order from the top, which the panel relies on when it writes the
        // highest total into row 0.
        panel->_listPlayerScores.emplace_back(row);
    }
    return panel;
}

PointDetail* BuildPointDetail(Transform* parent, int index) {
    // Centres at y 85, 23, -39 and -101: steps of 62 for rows 56 high leave gaps of 6.
    GameObject* object = Kit::Placed("Point" + std::to_string(index), parent, {0, 85.f - 62.f * index}, {500, 56});
    auto* row = object->AddComponent<PointDetail>();
    Transform* root = object->GetTransform();
    row->_background = object->AddComponent<Engine::Gui::Image>();
    GameObject* own = Kit::Placed("SelfMark", root, {-246, 0}, {8, 56});
    own->AddComponent<Engine::Gui::Image>()->SetColor({0.3f, 0.9f, 0.4f, 1});
    // The own-player mark and the first-place icon start hidden, since a fresh row belongs to no
    // one.
    own->SetActive(false);
    row->_selfBackground = own->GetComponent<Engine::Gui::Image>();
    GameObject* icon = Kit::Placed("FirstPlace", root, {-225, 0}, {22, 22});
    icon->AddComponent<Engine::Gui::Image>()->SetColor({1, 0.8f, 0.1f, 1});
    icon->SetActive(false);
    row->_firstPlaceIcon = icon;
    row->_rankTxt = Text("Rank", root, {-150, 0}, {110, 40}, 16);
    GameObject* picture = Kit::Placed("Avatar", root, {-65, 0}, {48, 48});
    auto* avatar = picture->AddComponent<::Com::Ombrix::View::Component::PlayerAvatar>();
    avatar->RealAvatar =
        Kit::Placed("Picture", picture->GetTransform(), {0, 0}, {48, 48})->AddComponent<Engine::Gui::RawImage>();
    row->Avatar = avatar;
    row->Name = Text("Name", root, {48, 0}, {166, 40}, 16);
    row->_roundPointTxt = Text("RoundPoint", root, {160, 0}, {56, 40}, 18, {}, Engine::Gui::TextAnchor::MiddleCenter);
    row->_totalPointTxt = Text("TotalPoint", root, {220, 0}, {56, 40}, 18, {}, Engine::Gui::TextAnchor::MiddleCenter);
    // Dark on the place colours of the rows.
    for (auto* label : {row->_rankTxt.Get(), row->Name.Get(), row->_roundPointTxt.Get(), row->_totalPointTxt.Get()})
        label->SetColor({0.08f, 0.08f, 0.1f, 1});
    return row;
}

// The round's ranking in the middle of the table, its countdown under the rows.
DornvaleEndRound* BuildEndRound(Transform* parent) {
    GameObject* object = Kit::Placed("EndRoundPanel", parent, {0, 20}, {540, 390});
    object->AddComponent<Engine::Gui::Image>()->SetColor({0.08f, 0.08f, 0.14f, 0.92f});
    auto* panel = object->AddComponent<DornvaleEndRound>();
    Transform* root = object->GetTransform();
    // Headers stand over the point columns of the rows, at x 160 and 220; moving a column means
    // moving its header.
    Caption("RoundHeader", root, {160, 150}, {64, 30}, 15, "DORNVALE_INGAME_ROUND", Engine::Gui::TextAnchor::MiddleCenter);
    Caption("TotalHeader", root, {225, 150}, {64, 30}, 15, "DORNVALE_INGAME_TOTAL", Engine::Gui::TextAnchor::MiddleCenter);
    for (int i = 0; i < 4; ++i) panel->_pointDetails.emplace_back(BuildPointDetail(root, i));
    // The last row ends at y -129 and the clock starts at -135, so a fifth row or a larger clock
    // would collide.
    GameObject* clockObject = Kit::Placed("Clock", root, {0, -160}, {50, 50});
    auto* ring = clockObject->AddComponent<Engine::Gui::Image>();
    // The filled type lets the clock show the time left as a part of the ring; a simple image is
    // drawn whole.
    ring->SetType(Engine::Gui::Image::Type::Filled);
    ring->SetColor({1, 0.85f, 0.3f, 1});
    auto* clock = clockObject->AddComponent<::Com::Ombrix::View::Clock>();
    clock->Circle = ring;
    clock->Label = Text("Count", clockObject->GetTransform(), {0, 0}, {50, 50}, 20, {}, Engine::Gui::TextAnchor::MiddleCenter);
    clock->Label->SetColor({0.08f, 0.08f, 0.1f, 1});
    panel->_clock = clock;
    return panel;
}

EndgamePlayerDetail* BuildEndGameRow(Transform* parent, int index) {
    // Centres at y 120, 62, 4 and -54, with gaps of 6 between rows 52 high.
    GameObject* object = Kit::Placed("Player" + std::to_string(index), parent, {0, 120.f - 58.f * index}, {500, 52});
    auto* row = object->AddComponent<EndgamePlayerDetail>();
    Transform* root = object->GetTransform();
    row->_bg = object->AddComponent<Engine::Gui::Image>();
    row->_bg->SetColor({0.16f, 0.2f, 0.32f, 1});
    GameObject* layout = Kit::Placed("Layout", root, {-160, 0}, {150, 44});
    row->_layoutBg = layout->AddComponent<Engine::Gui::Image>();
    row->_layoutBg->SetColor({0.1f, 0.12f, 0.2f, 1});
    // Made before the icon at the same spot, so the 30-unit glow lies behind the 20-unit icon and
    // shows round it.
    GameObject* fx = Kit::Placed("FirstPlaceFx", root, {-225, 0}, {30, 30});
    fx->AddComponent<Engine::Gui::Image>()->SetColor({1, 0.9f, 0.4f, 0.5f});
    fx->SetActive(false);
    row->_firstPlaceFx = fx;
    GameObject* icon = Kit::Placed("FirstPlace", root, {-225, 0}, {20, 20});
    icon->AddComponent<Engine::Gui::Image>()->SetColor({1, 0.8f, 0.1f, 1});
    icon->SetActive(false);
    row->_firstPlaceIcon = icon;
    row->_standingTxt = Text("Standing", layout->GetTransform(), {0, 0}, {140, 40}, 17, {}, Engine::Gui::TextAnchor::MiddleCenter);
    row->_winTextColor = {1, 0.85f, 0.3f, 1};
    row->_loseTextColor = {0.7f, 0.72f, 0.78f, 1};
    // A default face, as at the seats, for a player whose picture has not come.
    GameObject* picture = Kit::Placed("Avatar", root, {-50, 0}, {44, 44});
    picture->AddComponent<Engine::Gui::Image>()->SetSprite(::Com::Ombrix::View::Prefab::SeatArt::DefaultAvatar());
    auto* avatar = picture->AddComponent<::Com::Ombrix::View::Component::PlayerAvatar>();
    // A child of the default face and of equal size, so a loaded picture covers it completely.
    avatar->RealAvatar =
        Kit::Placed("Picture", picture->GetTransform(), {0, 0}, {44, 44})->AddComponent<Engine::Gui::RawImage>();
    row->_avatar = avatar;
    row->_nameTxt = Text("Name", root, {110, 0}, {250, 40}, 17);
    return row;
}

// Lays out caption and value around a centre: the caption covers x -150 to -40 from it, the value
// -35 to 155. The score component is handed back through the pointer, which must not be null.
Engine::Gui::RichTextLabel* ScoreLine(const std::string& name, Transform* parent, Engine::Vector2 at,
                                      const std::string& titleKey, ::Com::Ombrix::View::Component::AnimatedChangedScore** score) {
    Caption(name + "Title", parent, {at.x - 95, at.y}, {110, 30}, 16, titleKey);
    auto* label = Text(name, parent, {at.x + 60, at.y}, {190, 30}, 17);
    *score = label->GetGameObject()->AddComponent<::Com::Ombrix::View::Component::AnimatedChangedScore>();
    return label;
}

// The final ranking over the middle of the table: four rows, the rating and chip changes, the
// piggy bank's growth and the three ways out.
DornvaleEndGame* BuildEndGame(Transform* parent) {
    GameObject* object = Kit::Placed("EndGamePanel", parent, {0, 0}, {560, 460});
    object->AddComponent<Engine::Gui::Image>()->SetColor({0.06f, 0.07f, 0.12f, 0.95f});
    auto* panel = object->AddComponent<DornvaleEndGame>();
    Transform* root = object->GetTransform();
    Caption("Title", root, {0, 195}, {300, 36}, 22, "DORNVALE_INGAME_GAME_OVER", Engine::Gui::TextAnchor::MiddleCenter);
    for (int i = 0; i < 4; ++i) panel->_pointDetails.emplace_back(BuildEndGameRow(root, i));
    ::Com::Ombrix::View::Component::AnimatedChangedScore* score = nullptr;
    // The same local receives both results, so each must be copied into the panel before the next
    // call overwrites it.
    ScoreLine("EloReward", root, {-120, -105}, "DORNVALE_INGAME_RATING", &score);
    panel->_eloReward = score;
    ScoreLine("ChipReward", root, {150, -105}, "DORNVALE_INGAME_CHIPS", &score);
    panel->_chipReward = score;

    GameObject* piggyObject = Kit::Placed("InGamePiggyBank", root, {0, -145}, {300, 32});
    // Inactive while it is wired, so that the piggy bank component wakes only at SetActive(true)
    // below, with its label and amount in place.
    piggyObject->SetActive(false);
    auto* piggy = piggyObject->AddComponent<::Com::Ombrix::View::InGame::InGamePiggyBank>();
    Caption("PiggyTitle", piggyObject->GetTransform(), {-80, 0}, {130, 30}, 16, "DORNVALE_INGAME_PIGGY_BANK");
    GameObject* labelObject = Kit::Placed("PiggyBankLabel", piggyObject->GetTransform(), {70, 0}, {160, 30});
    auto* label = labelObject->AddComponent<PiggyBank::DornvalePiggyBankComponent>();
    label->_normalColor = {0.4f, 0.95f, 0.5f, 1};
    label->_boostColor = {1, 0.6f, 0.2f, 1};
    auto* pot = Text("Amount", labelObject->GetTransform(), {0, 0}, {160, 30}, 17);
    label->_chipReward = pot->GetGameObject()->AddComponent<::Com::Ombrix::View::Component::AnimatedChangedScore>();
    piggy->_piggyBankComponent = label;
    piggyObject->SetActive(true);
    panel->_piggyBank = piggy;

    GameObject* buttons = Kit::Placed("ReplayGame", root, {0, -192}, {520, 50});
    // Wired before it wakes, since it subscribes its buttons then.
    buttons->SetActive(false);
    auto* replay = buttons->AddComponent<EndGame::DornvaleReplayGameComponent>();
    // Both arrays and the made list share one order: 0 replay, 1 new match, 2 leave. A change in
    // one has to be made in all, down to the assignments below.
    const char* names[] = {"ReplayButton", "NewMatchButton", "LeaveTableButton"};
    const char* captions[] = {"DORNVALE_INGAME_REPLAY", "DORNVALE_INGAME_NEW_MATCH", "DORNVALE_INGAME_LEAVE"};
    ::Com::Ombrix::View::EnhancedButton* made[3] = {};
    for (int i = 0; i < 3; ++i)
        made[i] = ::Com::Ombrix::View::Prefab::CaptionedButton(names[i], buttons->GetTransform(), {150, 46},
                                                                {-170.f + 170.f * i, 0}, captions[i]);
    replay->_replayBtn = made[0];
    replay->_newMatchBtn = made[1];
    replay->_leaveTableBtn = made[2];
    // Waking runs AddEvent, which skips buttons that are still null; activated any earlier, their
    // clicks would reach nobody.
    buttons->SetActive(true);
    return panel;
}

Engine::Gui::LayoutElement* Sized(GameObject* object, Engine::Vector2 size) {
    auto* element = object->AddComponent<Engine::Gui::LayoutElement>();
    element->SetPreferredWidth(size.x);
    element->SetPreferredHeight(size.y);
    return element;
}

// A small picture in the name row that switches the card's large picture to its own kind.
template <class TPicture>
GameObject* PictureButton(const std::string& name, Transform* row, Engine::Color color, TPicture** picture) {
    // The position is left at zero because the row's layout group decides it.
    GameObject* object = Kit::Placed(name, row, {0, 0}, {60, 44});
    auto* frame = object->AddComponent<Engine::Gui::Image>();
    frame->SetColor(color);
    auto* button = object->AddComponent<::Com::Ombrix::View::EnhancedButton>();
    button->SetTargetGraphic(frame);
    Sized(object, {60, 44});
    GameObject* inner = Kit::Placed("Picture", object->GetTransform(), {0, 0}, {40, 40});
    *picture = inner->AddComponent<TPicture>();
    return object;
}

// The card's large picture and the name row it shares with the two picture buttons, which show
// only for a player with a social-network account.
void CompletePlayerMenu(::Com::Ombrix::View::PlayerMenu& menu) {
    namespace Picture = ::Com::Ombrix::View::Component;
    Engine::Gui::RectTransform* card = menu._background.Get();
    // Leaves the menu alone when a needed part is missing or when the avatar box is already set,
    // so a second call adds nothing twice.
    if (!card || !menu._playerNameTxt || menu._avatarBox) return;
    card->SetSizeDelta({520, 320});
    if (auto* face = card->GetGameObject()->GetComponent<Engine::Gui::Image>()) face->SetColor({0.92f, 0.93f, 0.97f, 1});
    for (auto* text : {menu._playerNameTxt.Get(), menu._accountIdTxt.Get(), menu._victoriesTxt.Get(), menu._victoryRateTxt.Get()})
        if (text) text->SetColor(Kit::TextColor);
    Transform* c = card;
    if (menu._closeButton) Kit::RectOf(menu._closeButton->GetGameObject())->SetAnchoredPosition({235, 135});

    GameObject* large = Kit::Placed("Avatar", c, {-190, 30}, {90, 90});
    large->AddComponent<Engine::Gui::Image>()->SetColor({0.7f, 0.75f, 0.8f, 1});
    auto* avatarSwitch = large->AddComponent<Picture::SwitchAvatar>();
    GameObject* own = Kit::Placed("PlayerAvatar", large->GetTransform(), {0, 0}, {90, 90});
    avatarSwitch->PlayerAvatar = own->AddComponent<Picture::PlayerAvatar>();
    avatarSwitch->PlayerAvatar->RealAvatar = Kit::Stretched("Picture", own->GetTransform())->AddComponent<Engine::Gui::RawImage>();
    GameObject* social = Kit::Placed("FacebookAvatar", large->GetTransform(), {0, 0}, {90, 90});
    avatarSwitch->FacebookAvatar = social->AddComponent<Picture::FacebookAvatar>();
    avatarSwitch->FacebookAvatar->FacebookImage =
        Kit::Stretched("Picture", social->GetTransform())->AddComponent<Engine::Gui::RawImage>();
    // Lies exactly over the player's own picture, so one of the two has to be hidden.
    social->SetActive(false);

    GameObject* row = Kit::Placed("NameRow", c, {-20, 115}, {440, 44});
    auto* layout = row->AddComponent<Engine::Gui::HorizontalLayoutGroup>();
    layout->SetSpacing(10);
    layout->SetChildAlignment(Engine::Gui::TextAnchor::MiddleLeft);
    // With forced expansion the children would spread over the spare width and the buttons would
    // drift away from the name.
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    Engine::Gui::RichTextLabel* label = menu._playerNameTxt.Get();
    // Moved in before the buttons are made, which puts the name at the left end of the row.
    // Passing false drops the old world position, as the layout sets a new one.
    label->GetTransform()->SetParent(row->GetTransform(), false);
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleLeft);

    Picture::PlayerAvatar* smallOwn = nullptr;
    GameObject* avatarButton = PictureButton("AvatarButton", row->GetTransform(), {0.55f, 0.7f, 0.95f, 1}, &smallOwn);
    Picture::FacebookAvatar* smallSocial = nullptr;
    GameObject* socialButton = PictureButton("FacebookButton", row->GetTransform(), {0.25f, 0.4f, 0.75f, 1}, &smallSocial);
    avatarSwitch->SmallPlayerAvatar = smallOwn;
    avatarSwitch->PlayerAvatarButton = avatarButton->GetComponent<::Com::Ombrix::View::EnhancedButton>();
    avatarSwitch->SmallFacebookAvatar = smallSocial;
    avatarSwitch->FacebookAvatarButton = socialButton->GetComponent<::Com::Ombrix::View::EnhancedButton>();
    avatarButton->SetActive(false);
    socialButton->SetActive(false);
    // Also marks the menu as done for the check at the top.
    menu._avatarBox = avatarSwitch;

    auto* name = menu.GetGameObject()->AddComponent<PlayerMenuName>();
    // The preferred width starts at the component's normal width, and the component keeps the
    // element, through which the name's room beside the buttons can change.
    name->_nameLayout = Sized(label->GetGameObject(), {name->_normalWidth, 40});
    name->_avatarBtn = avatarButton;
    name->_facebookBtn = socialButton;
}

} // namespace

// Runs on a table that already has its game component, cards and seats. Cards and menu are
// optional and searched among inactive objects too; seats beyond the fourth or of another type are
// skipped. Panels come after the cards so that they draw above them.
void CompleteDornvaleTable(DornvaleGame& game) {
    Transform* root = game.GetTransform();
    if (auto* cards = game.GetComponentInChildren<DornvaleCardManager>(true)) CompleteCards(*cards);
    for (std::size_t i = 0; i < game.Players.size() && i < 4; ++i)
        if (auto* seat = dynamic_cast<DornvalePlayer*>(game.Players[i].Get())) CompleteSeat(*seat, static_cast<int>(i));

    game._buttonController = BuildControl(root);
    // Shares its place with the must-pass notice, so the two would cover each other if both were
    // shown.
    game._baseGameNoti = Notice("HighestCardNotice", root, TurnNoticeAt);
    game._subNoti = Notice("MustPassNotice", root, TurnNoticeAt);
    ::Com::Ombrix::View::Prefab::Keyed(game._subNoti->Notification.Get(), "DORNVALE_INGAME_MUST_PASS");
    game._swapNoti = Notice("SwapNotice", root, ExchangeNoticeAt);
    game._fxNormalRoundAnnounce = Effect("NormalRoundAnnounce", root, {0, 60}, 2.0f);
    game._fxFinalRoundAnnounce = Effect("FinalRoundAnnounce", root, {0, 60}, 2.0f);
    game._fxRevolution = RevolutionEffect("RevolutionFx", root);
    game._fxRerevolution = RevolutionEffect("ReRevolutionFx", root);
    game._fxShake = Effect("ShakeFx", root, {0, 0}, 0.5f);
    game._fxFirstEndAsshole = FirstEndAssholeEffect(root);
    // The place colours of the round's ranking live on a configuration kept across scenes.
    if (!DornvaleGameUIConfig::Instance())
        GameObject::Create("DornvaleGameUIConfig")->AddComponent<DornvaleGameUIConfig>();
    game._scorePanel = BuildScorePanel(root);
    // Right over the cards: a panel opened over the table's top left corner covers it.
    if (Transform* cards = root->Find("Cards")) game._scorePanel->GetTransform()->SetSiblingIndex(cards->GetSiblingIndex() + 1);
    game._endRoundPopup = BuildEndRound(root);
    // Made after the round's ranking, so it covers it when both are open.
    game._endGamePopup = BuildEndGame(root);
    if (auto* menu = game.GetComponentInChildren<::Com::Ombrix::View::PlayerMenu>(true)) CompletePlayerMenu(*menu);
    CompleteDornvaleChat(game);
}

} // namespace Com::Ombrix::Dornvale::View::InGame::Prefab
