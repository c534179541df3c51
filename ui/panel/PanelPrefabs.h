#pragma once

#include "platform/engine/Math.h"

namespace Engine {
class Transform;
}
namespace Com::Ombrix::View {
class DragablePanel;
class EnhancedSwipeEvent;
class SmallPanel;
class SwitchingPanel;
}

// Builders of the panels, wired as a screen places them.
namespace Com::Ombrix::View::Prefabs {

// A notice card that takes touches; its owner calls Init, then Show.
DragablePanel* BuildDragablePanel(Engine::Transform* parent, Engine::Vector2 size);
// A transparent area that watches swipes over itself.
EnhancedSwipeEvent* BuildSwipeArea(Engine::Transform* parent, Engine::Vector2 size);
// `pages` pages that slide between the centre and the left edge of the panel; its owner calls Init.
SwitchingPanel* BuildSwitchingPanel(Engine::Transform* parent, Engine::Vector2 size, int pages);
// An open button with its pop-out panel and the panel's close button.
SmallPanel* BuildSmallPanel(Engine::Transform* parent, Engine::Vector2 buttonSize, Engine::Vector2 panelSize);

} // namespace Com::Ombrix::View::Prefabs
