#pragma once

namespace Engine {
class GameObject;
class Transform;
}

namespace Com::Ombrix::View::Popup::Quest {

// The quests popup with its quest page, booster area and daily-login page, wired as the lobby places it.
Engine::GameObject* BuildQuestPopup(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Popup::Quest
