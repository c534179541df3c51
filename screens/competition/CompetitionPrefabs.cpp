/*
 * Builds the slot popup in code and registers the competition popups' builders by name. Each slot
 * builder creates its objects, adds the component that runs them and fills in that component's
 * references. The machine and the pay table are built separately under whatever parent is given,
 * and the popup builder then places them side by side. Registration starts the symbol painting
 * first, and the names it uses have to agree with the list returned at the end.
 */
#include "screens/competition/CompetitionPrefabs.h"

#include "screens/competition/ArenaPopups.h"
#include "screens/competition/ChallengePopup.h"
#include "screens/competition/LeaguePrefabs.h"
#include "screens/competition/QuestPrefabs.h"
#include "screens/competition/SlotArt.h"
#include "screens/competition/SlotComponents.h"
#include "screens/competition/SlotMachine.h"
#include "screens/competition/SlotPopup.h"
#include "screens/competition/SlotReward.h"
#include "screens/competition/arena/ArenaPrefabs.h"

#include "ui/controls/EnhancedButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/look/LookArt.h"
#include "ui/look/LookControls.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectMask2D.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/text/RichTextLabel.h"

#include <memory>

namespace Com::Ombrix::View::Popup {

namespace {

using namespace View::Component::Slot;
using Engine::AnimatorControllerParameterType;
using Engine::GameObject;
using Engine::Transform;

using Kit::Button;
using Kit::Label;
using Kit::Placed;
using Kit::Stretched;

// One state that never changes: the parameters are what the machine drives, the look is free.
Engine::Animator* Animated(GameObject* object, const std::vector<std::pair<const char*, bool>>& parameters) {
    // A fresh controller for each animator, so objects with different parameter lists do not share
    // one. In the list, true declares a trigger and false a bool; a name has to match what the
    // driving component sets, letter for letter.
    auto controller = std::make_shared<Engine::AnimatorController>();
    for (const auto& [name, isTrigger] : parameters)
        controller->parameters.push_back(
            {name, isTrigger ? AnimatorControllerParameterType::Trigger : AnimatorControllerParameterType::Bool});
    controller->states = {{"Idle", nullptr}};
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    return animator;
}

// The symbols by index, drawn in code; the blurred ones are what a spinning reel shows.
std::vector<Engine::Gui::SpritePtr> Symbols(const std::string& prefix, bool blurred = false) {
    // The position in the list is the symbol's number, so a reel or a pay table row can pick its
    // sprite by index. The plain and the blurred list run in the same order, which lets one index
    // serve both.
    std::vector<Engine::Gui::SpritePtr> sprites;
    for (int i = 0; i < SlotArt::SymbolCount; ++i)
        sprites.push_back(std::make_shared<Engine::Gui::Sprite>(prefix + std::to_string(i), Engine::Vector2{120, 120}, 100.f,
                                                                SlotArt::Symbol(i, blurred)));
    return sprites;
}

SlotReel* Reel(const std::string& name, Transform* parent, float x) {
    GameObject* object = Placed(name, parent, {x, 0}, {130, 390});
    auto* reel = object->AddComponent<SlotReel>();
    reel->_slotSprites = Symbols("slot_symbol_");
    reel->_slotSpritesBlur = Symbols("slot_symbol_blur_", true);
    // Cells go downwards from the top row: index 0 is at 130, index 1 at 0 and index 2 at -130,
    // filling the 390 high window. An index 3 would be at -260 with its top edge at -200, just
    // below the window's edge at -195, and so out of sight until the strip moves.
    for (int i = 0; i < SlotReel::CellCount; ++i)
        reel->_slotElements[i] = Placed("Cell" + std::to_string(i), object->GetTransform(), {0, 130.f - 130.f * i}, {120, 120})
                                     ->AddComponent<Engine::Gui::Image>();
    // Four bools and no trigger: each holds its value until it is set again.
    reel->_animator = Animated(object, {{"IsWin", false}, {"IsSpin", false}, {"IsNudge", false}, {"ShowResult", false}});
    return reel;
}

} // namespace

// The machine with its reels, bet selector, spin buttons, labels and sound switch, under `parent`.
SlotMachine* BuildSlotMachine(Transform* parent) {
    // The reference fields of the machine are filled as the parts are made, so the parts can be
    // moved in the hierarchy without the machine having to look for them.
    GameObject* object = Placed("SlotMachine", parent, {0, 0}, {900, 640});
    auto* machine = object->AddComponent<SlotMachine>();
    Transform* root = object->GetTransform();

    GameObject* backdrop = Stretched("Backdrop", root);
    backdrop->AddComponent<Engine::Gui::Image>()->SetColor({0.32f, 0.16f, 0.45f, 1});
    machine->_backdropAnimator = Animated(backdrop, {{"IsWin", true}});

    GameObject* jackpot = Placed("Jackpot", root, {0, 270}, {600, 80});
    machine->_jackpotAnimator =
        Animated(jackpot, {{"IsSpin", false}, {"IsAuto", false}, {"ShowResult", true}, {"IsWin", true}});

    GameObject* reels = Placed("Reels", root, {0, 40}, {450, 390});
    // The strips run past the window; only the three rows in it show.
    reels->AddComponent<Engine::Gui::RectMask2D>();
    // Reels are 150 apart and 130 wide, which leaves a gap of 20. The first three are centred at
    // -150, 0 and 150, so their outer edges at -215 and 215 stay inside the 450 wide window, whose
    // mask would otherwise cut them.
    for (int i = 0; i < SlotMachine::ReelCount; ++i)
        machine->_slotReels[i] = Reel("Reel" + std::to_string(i), reels->GetTransform(), -150.f + 150.f * i);

    // SlotCredit sits on this row but also writes the jackpot label, which is parented to the
    // jackpot object above the reels. Moving this row therefore leaves the jackpot where it is.
    GameObject* creditObject = Placed("Credit", root, {0, -200}, {860, 60});
    auto* credit = creditObject->AddComponent<SlotCredit>();
    // The jackpot in gold over the reels; the chips and the win in white, as the purple needs.
    credit->_slotJackpot = Label("JackpotLabel", jackpot->GetTransform(), {0, 0}, {600, 80});
    credit->_slotJackpot->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    credit->_slotJackpot->SetFontSize(44);
    credit->_slotJackpot->SetColor({1, 0.84f, 0.25f, 1});
    // The two labels are 280 wide and centred at -280 and 280, so they span -420 to -140 and 140
    // to 420 and keep the middle of the row free.
    credit->_playerChips = Label("ChipLabel", creditObject->GetTransform(), {-280, 0}, {280, 60});
    credit->_reward = Label("RewardLabel", creditObject->GetTransform(), {280, 0}, {280, 60});
    for (Engine::Gui::RichTextLabel* label : {credit->_playerChips.Get(), credit->_reward.Get()})
        label->SetColor(Engine::Color::White());
    machine->_credit = credit;
    machine->_creditAnimator = Animated(creditObject, {{"IsStart", true}, {"IsWin", true}});

    // Its references are wired before it wakes, since it initialises itself at once.
    GameObject* priceObject = Placed("Price", root, {-260, -280}, {320, 80});
    priceObject->SetActive(false);
    auto* price = priceObject->AddComponent<SlotPrice>();
    price->_decrease = Look::IconButton("DecreaseButton", priceObject->GetTransform(), {-120, 0}, {80, 80}, Look::MinusIcon());
    price->_increase = Look::IconButton("IncreaseButton", priceObject->GetTransform(), {120, 0}, {80, 80}, Look::PlusIcon());
    price->_betLabel = Label("BetLabel", priceObject->GetTransform(), {0, 0}, {160, 80});
    price->_betLabel->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    price->_betLabel->SetColor(Engine::Color::White());
    machine->_price = price;
    priceObject->SetActive(true);

    GameObject* spinObject = Placed("SpinControl", root, {200, -280}, {460, 80});
    auto* spin = spinObject->AddComponent<SpinControl>();
    spin->_manualSpin = Look::IconButton("SpinButton", spinObject->GetTransform(), {120, 0}, {200, 80}, Look::SpinIcon());
    EnhancedButton* autoButton = Button("AutoButton", spinObject->GetTransform(), {-120, 0}, {200, 80});
    spin->_autoSpin = autoButton;
    // The image is the one already on the button's object, used without a test, so Kit::Button has
    // to go on supplying one. SpinControl needs it to swap between the two faces set below.
    spin->_autoButtonImage = autoButton->GetGameObject()->GetComponent<Engine::Gui::Image>();
    // The switch's face shows its state; white, so that the button's tint leaves it as drawn.
    spin->_autoButtonImage->SetColor(Engine::Color::White());
    spin->_onStatus = Look::SwitchFace(true);
    spin->_offStatus = Look::SwitchFace(false);
    spin->_label = Label("Label", autoButton->GetTransform(), {0, 0}, {200, 80});
    spin->_label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    machine->_spinControl = spin;

    // Made with plain Create, without position or size, as only its component is wanted here.
    // BuildSlotPopup hands the same component to the popup, so both refer to one sound switch.
    machine->_soundControl = GameObject::Create("Sound", root)->AddComponent<SlotSoundControl>();
    return machine;
}

namespace {

GameObject* BuildSlotRewardItem(Transform* parent, const SlotRewardLook& look) {
    GameObject* object = Placed("SlotRewardItem", parent, {0, 0}, {look.width, look.rowHeight});
    auto* item = object->AddComponent<SlotRewardItem>();
    auto* layout = object->AddComponent<Engine::Gui::LayoutElement>();
    // The row's size is given again as a preferred size because a layout component does not have
    // to keep the size the object was placed with. Both come from the same look, so they agree.
    layout->SetPreferredWidth(look.width);
    layout->SetPreferredHeight(look.rowHeight);
    item->_layout = layout;
    GameObject* background = Stretched("Background", object->GetTransform());
    background->AddComponent<Engine::Gui::Image>()->SetColor({0.93f, 0.9f, 1, 1});
    item->_background = background->AddComponent<Engine::Gui::CanvasGroup>();
    item->_symbol = Symbols("slot_symbol_");
    // The symbols from the row's left edge, the figure in what is left of the row beside them.
    const float step = look.iconSize + 4;
    // Positions are measured from the row's centre, so the left edge is at minus half the width.
    // With a width of 300, icons of 40 and three of them, the step is 44 and the icons are centred
    // at -127, -83 and -39. The label then runs from -9 to 147: centre 69, width 156.
    const float firstIcon = -look.width / 2 + 3 + look.iconSize / 2;
    for (int i = 0; i < SlotRewardItem::IconCount; ++i)
        item->_icon[static_cast<std::size_t>(i)] =
            Placed("Icon" + std::to_string(i), object->GetTransform(), {firstIcon + step * i, 0}, {look.iconSize, look.iconSize})
                ->AddComponent<Engine::Gui::Image>();
    const float labelLeft = firstIcon + step * (SlotRewardItem::IconCount - 1) + look.iconSize / 2 + 10;
    const float labelRight = look.width / 2 - 3;
    item->_rewardLabel = Label("RewardLabel", object->GetTransform(), {(labelLeft + labelRight) / 2, 0},
                               {labelRight - labelLeft, look.rowHeight - 6});
    item->_rewardLabel->SetFontSize(look.fontSize);
    // On one line the figure starts right beside the icons and runs on to the right when too long,
    // where the table's mask cuts it. Otherwise the label keeps its default alignment and
    // wrapping.
    if (look.oneLine) {
        item->_rewardLabel->SetAlignment(Engine::Gui::TextAnchor::MiddleLeft);
        item->_rewardLabel->SetWordWrap(false);
    }
    return object;
}

} // namespace

// The pay table: a vertical list of its ten rows.
SlotReward* BuildSlotReward(Transform* parent, const SlotRewardLook& look) {
    // The height is exactly ten rows, so rows of 50 give a table of 500. A change in the number of
    // rows has to be made here as well.
    GameObject* object = Placed("SlotReward", parent, {0, 0}, {look.width, look.rowHeight * 10});
    auto* reward = object->AddComponent<SlotReward>();
    GameObject* viewport = Stretched("Scroll", object->GetTransform());
    viewport->AddComponent<Engine::Gui::Image>()->SetColor({1, 1, 1, 0});
    // Rows dragged past the ends, or a figure too long for its row, stay inside the table.
    viewport->AddComponent<Engine::Gui::RectMask2D>();
    Kit::VerticalList(viewport);
    reward->_scroll = viewport->AddComponent<Scroll::EnhancedScroll>();
    // The look is captured by value because the prefab outlives this call and builds its rows
    // later. A captured reference could by then point to a look that no longer exists.
    reward->_baseRewardItem =
        Engine::Prefab("SlotRewardItem", [look](Transform* rowParent) { return BuildSlotRewardItem(rowParent, look); });
    return reward;
}

namespace {

GameObject* BuildSlotPopup(Transform* parent) {
    auto* popup = Kit::ClosablePopup<SlotPopup>("SlotPopup", parent, {1200, 700});
    Transform* content = Kit::Content(popup);
    SlotMachine* machine = BuildSlotMachine(content);
    // The 900 wide machine is moved to -150 and so covers -600 to 300, starting at the left edge
    // of the 1200 wide popup. The table, centred at 440, has the remaining 300 to itself and stays
    // clear of the machine up to a width of 280.
    Kit::RectOf(machine->GetGameObject())->SetAnchoredPosition({-150, -10});
    popup->_slotMachine = machine;
    popup->_soundControl = machine->_soundControl;
    SlotReward* reward = BuildSlotReward(content);
    Kit::RectOf(reward->GetGameObject())->SetAnchoredPosition({440, -20});
    popup->_reward = reward;
    return popup->GetGameObject();
}

} // namespace

void RegisterCompetitionPrefabs() {
    // Started before the home scene is built, whose slot popup shows them and waits for them.
    SlotArt::PaintAhead();
    // The only registration with a third argument, a readiness test: this popup is the one here
    // that shows the painted symbols.
    Engine::Prefabs::Register(Engine::Prefab("SlotPopup", BuildSlotPopup, SlotArt::Painted));
    Engine::Prefabs::Register(Engine::Prefab("QuestPopup", Quest::BuildQuestPopup));
    Engine::Prefabs::Register(Engine::Prefab("LeaguePopup", League::BuildLeaguePopup));
    Engine::Prefabs::Register(Engine::Prefab("LeagueRewardPopup", League::BuildLeagueRewardPopup));
    Engine::Prefabs::Register(Engine::Prefab("ArenaRetirePopup", Arena::BuildArenaRetirePopup));
    Engine::Prefabs::Register(Engine::Prefab("ArenaReadyPopup", Arena::BuildArenaReadyPopup));
    Engine::Prefabs::Register(Engine::Prefab("ChallengePopup", Challenge::BuildChallengePopup));
    Engine::Prefabs::Register(Engine::Prefab("ArenaPopup", Arena::BuildArenaPopup));
}

// Names the same eight prefabs that RegisterCompetitionPrefabs registers, in the same order. A
// popup added to one has to be added to the other, or the list names a prefab nobody registered or
// misses one that exists. The list is a function static, built on the first call, so the returned
// reference stays valid afterwards.
const std::vector<std::string>& CompetitionPopupPrefabs() {
    static const std::vector<std::string> names{"SlotPopup",      "QuestPopup",       "LeaguePopup",
                                                "LeagueRewardPopup", "ArenaRetirePopup", "ArenaReadyPopup",
                                                "ChallengePopup", "ArenaPopup"};
    return names;
}

} // namespace Com::Ombrix::View::Popup
