#pragma once

#include "core/root/GameRoot.h"
#include "core/root/SceneContext.h"

namespace Com::Ombrix::Dornvale {

// The boot scene's composition root component.
class GameRootContext final : public Core::SceneContextT<GameRoot> {};

} // namespace Com::Ombrix::Dornvale
