#pragma once

namespace Engine {
class GameObject;
class Transform;
}

// Builders of the rules, the report and the home popups, wired as their scenes hold them.
namespace Com::Ombrix::View::Popup::Prefabs {

// One tab per variant (BASIC, REVOLUTION, EQUALZING at positions 0, 1, 2), each a few pages.
Engine::GameObject* BuildTutorialPopup(Engine::Transform* parent);
Engine::GameObject* BuildReportPopup(Engine::Transform* parent);
// Registers itself with the popup manager as it is made: built into the table scene.
Engine::GameObject* BuildReportPlayerPopup(Engine::Transform* parent);
Engine::GameObject* BuildHomePopup(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Popup::Prefabs
