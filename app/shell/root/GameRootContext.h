#pragma once

#include "app/shell/root/GameRoot.h"
#include "app/shell/root/SceneContext.h"

namespace Com::Ombrix::Dornvale {

// The boot scene's composition root component.
class GameRootContext final : public Core::SceneContextT<GameRoot> {};

} // namespace Com::Ombrix::Dornvale
