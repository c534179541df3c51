#pragma once

#include "platform/engine/GameObject.h"

#include <optional>
#include <string>

namespace Engine::Gui {

// The text an object's enabled text component shows, its markup removed; nothing without one.
std::optional<std::string> ShownText(const GameObject& object);

} // namespace Engine::Gui
