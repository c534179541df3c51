#pragma once

namespace Engine {
class GameObject;
class Transform;
}

namespace Com::Ombrix::Dornvale::View::Popup::UserProfile::Dornvale {

// The settings page with its rows, as the profile popup's second tab holds it; shown by its tab.
Engine::GameObject* BuildSettingsTab(Engine::Transform* parent);

} // namespace Com::Ombrix::Dornvale::View::Popup::UserProfile::Dornvale
