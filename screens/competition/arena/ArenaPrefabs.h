#pragma once

namespace Engine {
class GameObject;
class Transform;
}

namespace Com::Ombrix::View::Popup::Arena {

class ArenaStreakPanel;

// The arena popup with its four tabs (description, information, leaderboard, last season), its
// prize ladder and its buttons.
Engine::GameObject* BuildArenaPopup(Engine::Transform* parent);
// The ladder as a list, for a scene that shows it.
ArenaStreakPanel* BuildArenaStreakPanel(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Popup::Arena
