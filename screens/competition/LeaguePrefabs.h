#pragma once

namespace Engine {
class GameObject;
class Transform;
}

namespace Com::Ombrix::View::Popup::League {

// The league popup with its description, tier ladder, ranking and shop tabs.
Engine::GameObject* BuildLeaguePopup(Engine::Transform* parent);
// The end-of-cycle reward popup with the old and the new medal.
Engine::GameObject* BuildLeagueRewardPopup(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Popup::League
