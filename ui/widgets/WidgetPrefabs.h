#pragma once

#include "platform/engine/Math.h"

namespace Engine {
class Transform;
}
namespace Com::Ombrix::View::Component {
class LeagueMedal;
class PiggyBankWidget;
}

// Builders of the badge and medal widgets, wired as a screen places them.
namespace Com::Ombrix::View::Component::Prefabs {

// The medal picture over its default medal, with a row of `stars` stars beneath.
LeagueMedal* BuildLeagueMedal(Engine::Transform* parent, Engine::Vector2 size, int stars);
// The piggy-bank button: thumbnail, reward and the open and closed looks.
PiggyBankWidget* BuildPiggyBankWidget(Engine::Transform* parent, Engine::Vector2 size);

} // namespace Com::Ombrix::View::Component::Prefabs
