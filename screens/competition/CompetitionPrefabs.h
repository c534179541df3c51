#pragma once

#include <string>
#include <vector>

namespace Com::Ombrix::View::Popup {

// Registers the prefabs of the competition and reward popups by name.
void RegisterCompetitionPrefabs();
// The names of the popup prefabs that a popup canvas holds, in registration order.
const std::vector<std::string>& CompetitionPopupPrefabs();

} // namespace Com::Ombrix::View::Popup
