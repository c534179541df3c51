#pragma once

#include <string>
#include <vector>

namespace Engine {
class Transform;
}
namespace Com::Ombrix::View::Component::Slot {
class SlotMachine;
class SlotReward;
} // namespace Com::Ombrix::View::Component::Slot

namespace Com::Ombrix::View::Popup {

// Registers the prefabs of the competition and reward popups by name.
void RegisterCompetitionPrefabs();
// The names of the popup prefabs that a popup canvas holds, in registration order.
const std::vector<std::string>& CompetitionPopupPrefabs();

// The pay table's rows, in the pay table's own units: the popup's look by default. A host that shows
// the table scaled down gives larger figures, kept on one line beside the symbols.
struct SlotRewardLook {
    float width = 280;
    float rowHeight = 56;
    float iconSize = 44;
    float fontSize = 26;
    bool oneLine = false;
};

// The slot machine and its pay table as each host of the machine places them, under `parent`.
Component::Slot::SlotMachine* BuildSlotMachine(Engine::Transform* parent);
Component::Slot::SlotReward* BuildSlotReward(Engine::Transform* parent, const SlotRewardLook& look = {});

} // namespace Com::Ombrix::View::Popup
