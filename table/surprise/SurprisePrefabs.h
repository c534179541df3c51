#pragma once

namespace Engine {
class Transform;
}
namespace Com::Ombrix::View::InGame::Suprise {
class InGameSurprise;
}

namespace Com::Ombrix::View::Prefab {

// The surprise sheet, resting off screen to the right until a seat's button opens it.
InGame::Suprise::InGameSurprise* BuildInGameSurprise(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Prefab
