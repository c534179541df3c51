#pragma once

#include <string>
#include <vector>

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
Engine::GameObject* BuildWaitingPopup(Engine::Transform* parent);
Engine::GameObject* BuildForgetPasswordPopup(Engine::Transform* parent);
Engine::GameObject* BuildChangePasswordPopup(Engine::Transform* parent);
Engine::GameObject* BuildSwitchAccountPopup(Engine::Transform* parent);
Engine::GameObject* BuildConsentPopup(Engine::Transform* parent);
Engine::GameObject* BuildCreateTableItem(Engine::Transform* parent);
Engine::GameObject* BuildCreateTablePopup(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Popup::Prefabs

namespace Com::Ombrix::View::Popup {

// Registers the prefabs of the lobby's account and table popups by name.
void RegisterLobbyPopupPrefabs();
// The names of those popup prefabs that a popup canvas holds, in registration order.
const std::vector<std::string>& LobbyPopupPrefabs();

} // namespace Com::Ombrix::View::Popup
