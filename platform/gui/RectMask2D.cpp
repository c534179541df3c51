/*
 * Works out the screen rectangle that masks leave visible for an object. ClipOf walks from the
 * parent to the root and narrows the result at each enabled mask; the order makes no difference,
 * as intersecting gives the same box either way.
 */
#include "platform/gui/RectMask2D.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/RectTransformUtility.h"

#include <algorithm>

namespace Engine::Gui {

std::optional<RectMask2D::ScreenClip> RectMask2D::ClipOf(const GameObject& object, const Camera* camera) {
    std::optional<ScreenClip> clip;
    if (_enabledCount <= 0) return clip;
    // A mask clips its children; its own object's graphics stay whole.
    for (const Transform* t = object.GetTransform()->Parent(); t; t = t->Parent()) {
        const auto* mask = t->GetGameObject()->GetComponent<RectMask2D>();
        const auto* rect = dynamic_cast<const RectTransform*>(t);
        if (!mask || !mask->Enabled() || !rect) continue;
        clip = Narrowed(*rect, camera, clip);
    }
    return clip;
}

RectMask2D::ScreenClip RectMask2D::Narrowed(const RectTransform& rect, const Camera* camera,
                                            const std::optional<ScreenClip>& outer) {
    // Starts inside out, so that the first corner sets both min and max.
    ScreenClip own{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vector3& corner : rect.GetWorldCorners()) {
        const Vector2 p = RectTransformUtility::WorldToScreenPoint(camera, corner);
        own.min = {std::min(own.min.x, p.x), std::min(own.min.y, p.y)};
        own.max = {std::max(own.max.x, p.x), std::max(own.max.y, p.y)};
    }
    if (outer) {
        // Boxes that do not meet leave min above max: 0 to 50 within 80 to 100 gives min 80, max
        // 50, and Contains is then false for every point.
        own.min = {std::max(own.min.x, outer->min.x), std::max(own.min.y, outer->min.y)};
        own.max = {std::min(own.max.x, outer->max.x), std::min(own.max.y, outer->max.y)};
    }
    return own;
}

} // namespace Engine::Gui
