#pragma once

#include <string>
#include <vector>

namespace Com::Ombrix::View::Popup {

// Registers the prefabs of the inbox, news, notification and profile popups by name.
void RegisterSocialPrefabs();
// The names of the popup prefabs that a popup canvas holds, in registration order.
const std::vector<std::string>& SocialPopupPrefabs();

} // namespace Com::Ombrix::View::Popup
