#pragma once

#include "platform/engine/Behaviour.h"

namespace Com::Ombrix::Helper {

// A marker on graphics of the scene data; it carries nothing.
class GraphicIgnoreRaycast final : public Engine::Behaviour {};

} // namespace Com::Ombrix::Helper
