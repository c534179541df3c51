/*
 * Finds where a screen point meets a rectangle's plane and converts world points to screen points.
 * The world-space hit is computed first; the local-space version carries it into the rectangle's
 * own space, and the containment test checks that local point. A missed plane therefore travels
 * down the chain as no value and ends as false.
 */
#include "platform/gui/RectTransformUtility.h"

#include "platform/gui/Camera.h"
#include "platform/gui/RectTransform.h"

#include <cmath>

namespace Engine::Gui {
namespace {

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

} // namespace

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                                                const Camera* camera) {
    const Vector3 origin = camera ? camera->ScreenToWorldPoint(Vector3{screenPoint.x, screenPoint.y, 0}) : Vector3(screenPoint);
    const Vector3 direction = camera ? camera->Forward() : Vector3{0, 0, 1};
    const Vector3 normal = rect.Rotation() * Vector3{0, 0, 1};
    const float facing = Dot(direction, normal);
    if (std::abs(facing) < 1e-6f) return std::nullopt;  // the view runs along the rectangle's plane
    // Solves for the distance at which the ray's point lies in the plane. From z 0 looking along
    // +z at an unrotated rectangle at z 5, facing is 1 and the distance 5. It may be negative, so
    // a plane behind the origin still gives a point.
    const float distance = Dot(rect.Position() - origin, normal) / facing;
    return origin + direction * distance;
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                                                const Camera* camera) {
    const auto world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
    if (!world) return std::nullopt;
    return Vector2(rect.InverseTransformPoint(*world));
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera) {
    const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    return local && rect.GetRect().Contains(*local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    return camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
}

} // namespace Engine::Gui
