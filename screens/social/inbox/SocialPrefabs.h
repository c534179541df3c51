#pragma once

#include <string>
#include <vector>

namespace Com::Ombrix::View::Popup {

// Registers the prefabs of the inbox, news, profile, avatar, name and gender choice, rating, feedback
// and minigames popups, and of the in-app toasts' manager ("NotificationManager", kept across scenes once the home scene has made
// it), by name.
void RegisterSocialPrefabs();
// The names of the popup prefabs that a popup canvas holds, in registration order.
const std::vector<std::string>& SocialPopupPrefabs();

} // namespace Com::Ombrix::View::Popup
