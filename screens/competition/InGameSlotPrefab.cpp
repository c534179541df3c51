#include "screens/competition/InGameSlotPrefab.h"

#include "screens/competition/CompetitionPrefabs.h"
#include "screens/competition/InGameSlot.h"
#include "screens/competition/SlotComponents.h"
#include "screens/competition/SlotMachine.h"

#include "ui/controls/EnhancedButton.h"
#include "ui/controls/LabelButton.h"
#include "ui/core/PrefabKit.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Texture.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/text/RichTextLabel.h"

#include <memory>
#include <string>

namespace Com::Ombrix::View::Prefab {

namespace {

using namespace Component::Slot;
using Engine::GameObject;
using Engine::Transform;

// The panel and the pay table's places, in the panel root's coordinates.
constexpr Engine::Vector2 PanelSize{300, 200};
// From the table's top left corner to the panel root's centre.
constexpr Engine::Vector2 CornerOffset{155, -100};
constexpr float PanelShownY = 0;
constexpr float PanelHiddenY = 200;
constexpr float RewardsX = 224;
constexpr float RewardsShownY = 0;
constexpr float RewardsHiddenY = 210;
constexpr float MachineScale = 0.3f;
constexpr float RewardsScale = 0.35f;
// Font sizes in the machine's own units: at its scale at the table they come out 14 to 18 pixels high.
constexpr float JackpotFontSize = 60;
constexpr float FigureFontSize = 48;
constexpr float SymbolFontSize = 64;
// The pay table's rows at the table: all ten in sight, their figures some 15 pixels high.
constexpr Popup::SlotRewardLook RewardsLook{400, 56, 44, 42, true};
constexpr Engine::Vector2 RewardsSize{144, PanelSize.y};

void Fit(Engine::Gui::RichTextLabel* label, float fontSize) {
    if (!label) return;
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    label->SetFontSize(fontSize);
    label->SetWordWrap(false);
}

Engine::Ref<Transform> Marker(const std::string& name, Transform* parent, float x, float y) {
    GameObject* object = Kit::Placed(name, parent, {x, y}, {1, 1});
    object->GetTransform()->SetLocalPosition({x, y, 0});
    return object->GetTransform();
}

SlotTransformLayoutChild* Follower(GameObject* part, Transform* root, const std::string& name, float x, float minimized,
                                   float normal, float maximized) {
    auto* child = part->AddComponent<SlotTransformLayoutChild>();
    child->_rectTransform = Kit::RectOf(part);
    child->_minimizedMarker = Marker(name + "Minimized", root, x, minimized);
    child->_normalMarker = Marker(name + "Normal", root, x, normal);
    child->_maximizedMarker = Marker(name + "Maximized", root, x, maximized);
    return child;
}

EnhancedButton* Tab(const std::string& name, Transform* parent, Engine::Vector2 position, Engine::Vector2 size,
                    const std::string& text) {
    EnhancedLabelButton* button = Kit::LabelledButton(name, parent, position, size);
    if (auto* label = button->Label()) {
        label->SetText(text);
        Fit(label, 22);
    }
    return button->Button.Get();
}

// A picture of one colour for the auto button, where a missing picture would write its name under
// the caption.
Engine::Gui::SpritePtr Plain(const std::string& name, Engine::Vector2 size, Engine::Color color) {
    auto texture = std::make_shared<Engine::Texture>(1, 1);
    texture->SetPixel(0, 0, color);
    return std::make_shared<Engine::Gui::Sprite>(name, size, 100.f, texture);
}

void Caption(const Engine::Ref<EnhancedButton>& button, const std::string& text) {
    if (!button) return;
    const Engine::Vector2 size = Kit::RectOf(button->GetGameObject())->SizeDelta();
    Engine::Gui::RichTextLabel* label = Kit::Label("Symbol", button->GetTransform(), {0, 0}, size);
    label->SetColor(Kit::ButtonTextColor);
    label->SetRaycastTarget(false);
    label->SetText(text);
    Fit(label, SymbolFontSize);
}

// The machine is built for the full-size popup; at the table's scale its labels would come out
// some ten pixels high, corner-aligned against their neighbours. Centred and larger, each keeps to
// its own box.
void FitForTable(SlotMachine* machine) {
    if (SlotCredit* credit = machine->_credit.Get()) {
        Fit(credit->_slotJackpot.Get(), JackpotFontSize);
        Fit(credit->_playerChips.Get(), FigureFontSize);
        Fit(credit->_reward.Get(), FigureFontSize);
    }
    if (SlotPrice* price = machine->_price.Get()) {
        Fit(price->_betLabel.Get(), FigureFontSize);
        Caption(price->_decrease, "-");
        Caption(price->_increase, "+");
    }
    if (SpinControl* spin = machine->_spinControl.Get()) {
        Fit(spin->_label.Get(), FigureFontSize);
        if (spin->_label) spin->_label->SetRaycastTarget(false);
        const Engine::Vector2 size = spin->_onStatus ? spin->_onStatus->Size() : Engine::Vector2{200, 80};
        spin->_onStatus = Plain("slot_auto_on", size, {0.95f, 0.55f, 0.15f, 1});
        spin->_offStatus = Plain("slot_auto_off", size, Kit::ButtonColor);
        if (spin->_autoButtonImage) spin->_autoButtonImage->SetColor(Engine::Color::White());
    }
}

} // namespace

InGame::InGameSlot* BuildInGameSlot(Transform* parent) {
    GameObject* object = Kit::Placed("InGameSlot", parent, {0, 0}, PanelSize);
    // Kept at its distance from the screen's top left corner, so that folded away it stays above the top.
    Engine::Gui::RectTransform* rect = Kit::RectOf(object);
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetAnchoredPosition(CornerOffset);
    Transform* root = object->GetTransform();
    auto* slot = object->AddComponent<InGame::InGameSlot>();

    // Folded away from the first frame: the table opens with only the tab in sight.
    GameObject* panel = Kit::Box("Panel", root, {0, PanelHiddenY}, PanelSize, {0.16f, 0.08f, 0.24f, 0.96f});
    SlotMachine* machine = Popup::BuildSlotMachine(panel->GetTransform());
    machine->GetTransform()->SetLocalScale({MachineScale, MachineScale, 1});
    FitForTable(machine);
    slot->_slotMachine = machine;
    slot->_soundControl = machine->_soundControl;

    GameObject* rewardsObject = Kit::Placed("Rewards", root, {RewardsX, RewardsHiddenY}, RewardsSize);
    // Behind the rows that have no stripe of their own, so their dark figures never stand on the table.
    Kit::Box("Backdrop", rewardsObject->GetTransform(), {0, 0}, RewardsSize, {0.76f, 0.7f, 0.88f, 1});
    SlotReward* reward = Popup::BuildSlotReward(rewardsObject->GetTransform(), RewardsLook);
    reward->GetTransform()->SetLocalScale({RewardsScale, RewardsScale, 1});
    slot->_reward = reward;

    auto* layout = object->AddComponent<SlotLayout>();
    layout->_layoutChilds = {
        Follower(panel, root, "Panel", 0, PanelHiddenY, PanelShownY, PanelShownY),
        Follower(rewardsObject, root, "Rewards", RewardsX, RewardsHiddenY, RewardsHiddenY, RewardsShownY)};
    // The tab hangs under the panel's right half, clear of the seats beside and below it.
    layout->_minimizedButton = Tab("SlotButton", panel->GetTransform(), {90, -PanelSize.y / 2 - 20}, {100, 40}, "777");
    // The pay table's button in the machine's empty top right corner, clear of the jackpot figure.
    layout->_maximizedButton = Tab("PayTableButton", panel->GetTransform(), {112, 76}, {36, 30}, "$");
    slot->_slotLayout = layout;
    return slot;
}

} // namespace Com::Ombrix::View::Prefab
