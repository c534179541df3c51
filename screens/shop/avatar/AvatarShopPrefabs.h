#pragma once

#include <string>
#include <vector>

namespace Com::Ombrix::View::Popup::Avatar {

// Registers the prefab of the avatar shop popup and its parts by name.
void RegisterAvatarShopPrefabs();
// The names of the popup prefabs that a popup canvas holds, in registration order.
const std::vector<std::string>& AvatarShopPopupPrefabs();

} // namespace Com::Ombrix::View::Popup::Avatar
