#pragma once

#include <string>
#include <vector>

namespace Com::Ombrix::View::Popup {

// Registers the prefabs of the shop popups by name.
void RegisterShopPrefabs();
// The names of the popup prefabs that a popup canvas holds, in registration order.
const std::vector<std::string>& ShopPopupPrefabs();

} // namespace Com::Ombrix::View::Popup
