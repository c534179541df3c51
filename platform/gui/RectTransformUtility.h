#pragma once

#include "platform/engine/Math.h"

#include <optional>

namespace Engine::Gui {

class Camera;
class RectTransform;

// Conversions between screen points and rectangles. A null camera means screen space (an
// overlay canvas: world units are pixels); with a camera the screen point is cast along the
// camera's view onto the rectangle's plane.
class RectTransformUtility {
public:
    // The point in the rectangle's local space, or nothing when the ray misses its plane.
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                                     const Camera* camera);
    static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                                     const Camera* camera);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};

} // namespace Engine::Gui
