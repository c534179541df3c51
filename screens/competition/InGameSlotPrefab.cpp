#include "screens/competition/InGameSlotPrefab.h"

#include "screens/competition/CompetitionPrefabs.h"
#include "screens/competition/InGameSlot.h"

#include "ui/controls/EnhancedButton.h"
#include "ui/controls/LabelButton.h"
#include "ui/core/PrefabKit.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"

#include <string>

namespace Com::Ombrix::View::Prefab {

namespace {

using namespace Component::Slot;
using Engine::GameObject;
using Engine::Transform;

// The panel and the pay table's places, in the panel root's coordinates.
constexpr Engine::Vector2 PanelSize{300, 200};
constexpr float PanelShownY = 0;
constexpr float PanelHiddenY = 200;
constexpr float RewardsX = 205;
constexpr float RewardsShownY = 0;
constexpr float RewardsHiddenY = 210;
constexpr float MachineScale = 0.3f;
constexpr float RewardsScale = 0.35f;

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
        label->SetFontSize(22);
    }
    return button->Button.Get();
}

} // namespace

InGame::InGameSlot* BuildInGameSlot(Transform* parent) {
    GameObject* object = Kit::Placed("InGameSlot", parent, {-245, 200}, PanelSize);
    Transform* root = object->GetTransform();
    auto* slot = object->AddComponent<InGame::InGameSlot>();

    // Folded away from the first frame: the table opens with only the tab in sight.
    GameObject* panel = Kit::Box("Panel", root, {0, PanelHiddenY}, PanelSize, {0.16f, 0.08f, 0.24f, 0.96f});
    SlotMachine* machine = Popup::BuildSlotMachine(panel->GetTransform());
    machine->GetTransform()->SetLocalScale({MachineScale, MachineScale, 1});
    slot->_slotMachine = machine;
    slot->_soundControl = machine->_soundControl;

    GameObject* rewardsObject = Kit::Placed("Rewards", root, {RewardsX, RewardsHiddenY}, {110, PanelSize.y});
    SlotReward* reward = Popup::BuildSlotReward(rewardsObject->GetTransform());
    reward->GetTransform()->SetLocalScale({RewardsScale, RewardsScale, 1});
    slot->_reward = reward;

    auto* layout = object->AddComponent<SlotLayout>();
    layout->_layoutChilds = {
        Follower(panel, root, "Panel", 0, PanelHiddenY, PanelShownY, PanelShownY),
        Follower(rewardsObject, root, "Rewards", RewardsX, RewardsHiddenY, RewardsHiddenY, RewardsShownY)};
    // The tab hangs under the panel's right half, clear of the seats beside and below it.
    layout->_minimizedButton = Tab("SlotButton", panel->GetTransform(), {90, -PanelSize.y / 2 - 20}, {100, 40}, "777");
    layout->_maximizedButton = Tab("PayTableButton", panel->GetTransform(), {125, 80}, {40, 30}, "$");
    slot->_slotLayout = layout;
    return slot;
}

} // namespace Com::Ombrix::View::Prefab
