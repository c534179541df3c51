#pragma once

#include "platform/engine/Behaviour.h"

namespace Com::Ombrix::View {

// Marks the object behind everything that the camera shows as the scene's background.
class DornvaleCameraBackground : public Engine::Behaviour {};

} // namespace Com::Ombrix::View
