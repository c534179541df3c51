#pragma once

#include <string>
#include <vector>

namespace Com::Ombrix::View::Popup {

// Registers the messenger popup's prefab by name.
void RegisterMessengerPrefabs();
// The names of the popup prefabs that a popup canvas holds, in registration order.
const std::vector<std::string>& MessengerPopupPrefabs();

} // namespace Com::Ombrix::View::Popup

namespace Com::Ombrix::View::Popup::Messenger {

// The emoticon codes of the chat, as the table chat writes them too.
const std::vector<std::string>& EmoticonCodes();

} // namespace Com::Ombrix::View::Popup::Messenger
