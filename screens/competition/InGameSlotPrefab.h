#pragma once

namespace Engine {
class Transform;
}
namespace Com::Ombrix::View::InGame {
class InGameSlot;
}

namespace Com::Ombrix::View::Prefab {

// The table's slot panel in the table's top-left corner: folded away above the screen with only its
// tab showing, it slides down to show the machine, and its pay table beside it.
InGame::InGameSlot* BuildInGameSlot(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Prefab
