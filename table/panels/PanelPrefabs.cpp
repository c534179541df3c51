/*
 * Builds the end-of-game panel as a tree of game objects and hands the finished pieces to the
 * components that drive them. BuildEndGamePanel switches the root off, assembles the player rows,
 * the score changes and the arena parts, fills in the component fields and switches the root on
 * last. One animator is shared by the arena's find-match component and by EndGameLook, which reads
 * its IsArenaGame flag every frame and shows either the arena parts or the scores. Positions are
 * plain numbers worked out for a content box of 600 by 460, so a changed size usually means
 * changing its neighbours too.
 */
#include "table/panels/PanelPrefabs.h"

#include "table/panels/ArenaComponents.h"
#include "table/panels/EndGamePanel.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/controls/LabelButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/look/LookControls.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/text/AnimatedTexts.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScreenBlur.h"
#include "platform/engine/Texture.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/text/RichTextLabel.h"

#include <memory>
#include <string>

namespace Com::Ombrix::View::Prefab {

using Engine::GameObject;
using Engine::Transform;
using Engine::Gui::TextAnchor;
using InGame::EndGamePanel;

namespace {

// Besides the winning row, this marks the middle step of the arena ladder; the other four steps
// take LoseColor.
constexpr Engine::Color WinColor{0.98f, 0.85f, 0.35f, 1};
constexpr Engine::Color LoseColor{0.78f, 0.8f, 0.86f, 1};
constexpr Engine::Color ChangeColor{0.1f, 0.55f, 0.2f, 1};

// Returns the label so that callers can go on from it: the rating, chip and jackpot labels get a
// further component on the same game object.
Engine::Gui::RichTextLabel* Centred(const std::string& name, Transform* parent, Engine::Vector2 position,
                                    Engine::Vector2 size, float fontSize) {
    auto* label = Kit::Label(name, parent, position, size);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetFontSize(fontSize);
    return label;
}

// The states behind the panel's animator, as scene data: the arena ladder after an arena game, the
// rating and chip changes after any other.
class EndGameLook final : public Engine::Behaviour {
public:
    // Without an animator, Update leaves both groups as they were built.
    Engine::Ref<Engine::Animator> Animator;
    Engine::Ref<GameObject> ArenaParts;
    Engine::Ref<GameObject> ScoreParts;

protected:
    // The flag is polled, so whoever sets it on the animator need not notify this class. With
    // IsArenaGame true the arena parts go on and the scores off; with false it is the reverse, and
    // the two groups are never left showing together after an update.
    void Update() override {
        if (!Animator) return;
        const bool arena = Animator->GetBool("IsArenaGame");
        if (ArenaParts) ArenaParts->SetActive(arena);
        if (ScoreParts) ScoreParts->SetActive(!arena);
    }
};

// A ribbon of one colour, standing in for the art.
Engine::Gui::SpritePtr Ribbon(const std::string& name, Engine::Color color) {
    // One pixel is enough for a flat colour. The sprite's 120 by 34 matches the ribbon image in
    // PlayerRow, so a change to one belongs in the other.
    auto texture = std::make_shared<Engine::Texture>(1, 1);
    texture->SetPixel(0, 0, color);
    return std::make_shared<Engine::Gui::Sprite>(name, Engine::Vector2{120, 34}, 100.f, texture);
}

// Declares the parameters and a single state, with no transitions set here. The switch between
// arena and ordinary results therefore comes from EndGameLook reading a parameter, not from a
// change of state.
std::shared_ptr<Engine::AnimatorController> EndGameController() {
    using Type = Engine::AnimatorControllerParameterType;
    auto controller = std::make_shared<Engine::AnimatorController>();
    // IsArenaGame is looked up by this exact string in EndGameLook::Update, so the two spellings
    // have to change together.
    for (const char* name : {"IsHide", "IsEndGame", "IsArenaGame", "IsWinner", "IsDraw", "IsJackpot", "IsEliminated",
                             "IsFindMatch", "IsClaimReward"})
        controller->parameters.push_back({name, Type::Bool});
    controller->parameters.push_back({"WinnerCount", Type::Int});
    controller->states = {{"Shown", nullptr}};
    return controller;
}

// Builds row i of four, counted from the left. The centres fall at -210, -70, 70 and 210; a step
// of 140 with a width of 130 leaves a gap of 10, and the row stays symmetrical about zero only
// while there are four.
InGame::PlayerComponent* PlayerRow(Transform* parent, int i) {
    GameObject* object = Kit::Placed("Player" + std::to_string(i), parent, {-210.f + 140.f * i, 40}, {130, 190});
    auto* row = object->AddComponent<InGame::PlayerComponent>();
    Transform* root = object->GetTransform();
    row->_background = object->AddComponent<Engine::Gui::Image>();
    row->_winColor = WinColor;
    row->_loseColor = LoseColor;
    // Centred at 89 and 8 high, the strip covers 85 to 93, just inside the row's top edge at 95.
    GameObject* light = Kit::Placed("Light", root, {0, 89}, {124, 8});
    light->AddComponent<Engine::Gui::Image>()->SetColor({1, 0.97f, 0.75f, 1});
    row->_light = light;
    GameObject* picture = Kit::Placed("Avatar", root, {0, 40}, {80, 80});
    auto* avatar = picture->AddComponent<Component::PlayerAvatar>();
    avatar->RealAvatar = Kit::Placed("Picture", picture->GetTransform(), {0, 0}, {80, 80})->AddComponent<Engine::Gui::RawImage>();
    row->_avatar = avatar;
    row->_name = Centred("Name", root, {0, -20}, {124, 30}, 20);
    row->_ribbon = Kit::Placed("Ribbon", root, {0, -60}, {120, 34})->AddComponent<Engine::Gui::Image>();
    // The row holds both ribbons and the image starts with neither. Each row makes its own pair,
    // so four rows create eight small textures.
    row->_winSprite = Ribbon("end_game_ribbon_win", {0.95f, 0.62f, 0.15f, 1});
    row->_loseSprite = Ribbon("end_game_ribbon_lose", {0.7f, 0.72f, 0.8f, 1});
    // A child of the ribbon, so the result text moves and hides with it.
    row->_matchResult = Centred("Result", row->_ribbon->GetTransform(), {0, 0}, {120, 30}, 18);
    return row;
}

} // namespace

// The caller gets the panel already active and wired; the parent decides where the stretched root
// lies.
EndGamePanel* BuildEndGamePanel(Transform* parent) {
    GameObject* object = Kit::Stretched("EndGamePanel", parent);
    // Off during assembly, so the tree is not live while its references are still being filled in.
    // The matching SetActive(true) comes just before the return.
    object->SetActive(false);
    Transform* root = object->GetTransform();

    GameObject* blur = Kit::Stretched("BluredBackground", root);
    blur->AddComponent<Engine::Gui::RawImage>();
    auto* still = blur->AddComponent<Engine::ScreenBlur>();
    GameObject* background = Kit::Stretched("Background", root);
    background->AddComponent<Engine::Gui::Image>()->SetColor({0, 0, 0, 0.6f});

    GameObject* content = Kit::Placed("Content", root, {0, 0}, {600, 460});
    content->AddComponent<Engine::Gui::Image>();
    Transform* c = content->GetTransform();
    auto* status = Centred("GameStatus", c, {0, 190}, {300, 50}, 34);

    // This same animator is passed on to findMatch and look below; giving either its own would cut
    // it off from flags set on the other.
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->SetController(EndGameController());
    auto* panel = object->AddComponent<EndGamePanel>();
    panel->GameStatus = status;
    panel->Background = background;
    panel->BluredBackground = still;
    // The order of PlayerInfos is the order on screen: index 0 is the leftmost row.
    for (int i = 0; i < 4; ++i) panel->PlayerInfos.emplace_back(PlayerRow(c, i));

    // This box spans heights -175 to -65 and the arena ladder -150 to -70. They share the same
    // space, which is why only one group may show at a time.
    GameObject* scores = Kit::Placed("Scores", c, {0, -120}, {560, 110});
    auto* elo = Centred("EloReward", scores->GetTransform(), {0, 25}, {400, 40}, 24);
    panel->EloReward = elo->GetGameObject()->AddComponent<Component::AnimatedChangedScore>();
    panel->EloReward->changedColor = ChangeColor;
    auto* chips = Centred("ChipReward", scores->GetTransform(), {0, -25}, {400, 40}, 24);
    panel->ChipReward = chips->GetGameObject()->AddComponent<Component::AnimatedChangedScore>();
    panel->ChipReward->changedColor = ChangeColor;

    // The arena's parts: the ladder, the jackpot and the buttons of the next match.
    GameObject* arena = Kit::Placed("Arena", c, {0, 0}, {600, 460});
    // Arena off and scores on is the split EndGameLook makes for a false flag, so an ordinary game
    // does not show the ladder before the first update.
    arena->SetActive(false);
    Transform* a = arena->GetTransform();
    GameObject* ladder = Kit::Placed("ArenaRewards", a, {0, -110}, {580, 80});
    for (int i = 0; i < 5; ++i) {
        // Five steps centred at -232, -116, 0, 116 and 232. Each is 110 wide, leaving gaps of 6,
        // and the outer edges at 287 either way stay within the ladder's half width of 290.
        GameObject* step = Kit::Placed("Reward" + std::to_string(i), ladder->GetTransform(), {-232.f + 116.f * i, 0}, {110, 76});
        step->AddComponent<Engine::Gui::Image>()->SetColor(i == 2 ? WinColor : LoseColor);
        auto* item = step->AddComponent<InGame::ArenaRewardItem>();
        item->Label = Centred("Label", step->GetTransform(), {0, 16}, {106, 30}, 18);
        item->Prize = Centred("Prize", step->GetTransform(), {0, -16}, {106, 30}, 20);
        panel->RewardItems.emplace_back(item);
    }
    auto* jackpot = Centred("ArenaJackpot", a, {215, 190}, {150, 40}, 24);
    jackpot->GetGameObject()->AddComponent<InGame::ArenaJackpotComponent>();

    GameObject* buttons = Kit::Placed("ArenaButtons", a, {0, -195}, {580, 44});
    auto* findMatch = buttons->AddComponent<InGame::ArenaFindMatchComponent>();
    Transform* b = buttons->GetTransform();
    // Left to right: find (or cancel, in its place while searching), the search time, claim, leave.
    auto* find = Kit::LabelledButton("FindMatchButton", b, {-175, 0}, {210, 44});
    findMatch->FindMatchButton = find->Button.Get();
    findMatch->FindMatchLabel = find->Label();
    findMatch->FindMatchLabel->SetAlignment(TextAnchor::MiddleCenter);
    findMatch->FindMatchLabel->SetFontSize(20);
    // Has the same place and size as the find button, so it starts hidden and the two must not
    // show together.
    findMatch->CancelFindButton = Look::CaptionButton("CancelFindButton", b, {-175, 0}, {210, 44}, "CANCEL");
    findMatch->CancelFindButton->GetGameObject()->SetActive(false);
    GameObject* loading = Kit::Placed("LoadingBar", b, {-10, -18}, {100, 8});
    loading->AddComponent<Engine::Gui::Image>()->SetColor(Kit::ButtonColor);
    loading->SetActive(false);
    findMatch->LoadingBar = loading;
    // Across the bar, find covers -280 to -70, the time -60 to 40, claim 50 to 170 and leave 180
    // to 280, with gaps of 10. The loading bar sits just below the time.
    findMatch->CountTimeValue = Centred("CountTimeValue", b, {-10, 4}, {100, 34}, 22);
    findMatch->ClaimRewardButton =
        Look::CaptionButton("ClaimRewardButton", b, {110, 0}, {120, 44}, "END_GAME_ARENA_CLAIM_REWARD");
    findMatch->ClaimRewardButton->GetGameObject()->SetActive(false);
    findMatch->LeaveTableButton = Look::CaptionButton("LeaveTableButton", b, {230, 0}, {100, 44}, "END_GAME_ARENA_LEAVE_TABLE");
    findMatch->Animator = animator;

    auto* look = object->AddComponent<EndGameLook>();
    look->Animator = animator;
    look->ArenaParts = arena;
    look->ScoreParts = scores;
    object->SetActive(true);
    return panel;
}

} // namespace Com::Ombrix::View::Prefab
