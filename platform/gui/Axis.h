#pragma once

#include "platform/engine/Math.h"

namespace Engine::Gui {

// A vector's component along an axis: 0 horizontal, 1 vertical.
inline float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

} // namespace Engine::Gui
