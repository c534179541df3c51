#pragma once

namespace Engine {
class GameObject;
class Transform;
}

// Builders of the lobby's general popups, wired as the popup canvas holds them.
namespace Com::Ombrix::View::Popup::Prefabs {

Engine::GameObject* BuildMessagePopup(Engine::Transform* parent);
Engine::GameObject* BuildLoadingPopup(Engine::Transform* parent);
Engine::GameObject* BuildLoginPopup(Engine::Transform* parent);
Engine::GameObject* BuildConfirmationPopup(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Popup::Prefabs
