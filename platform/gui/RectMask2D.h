#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

#include <optional>

namespace Engine::Gui {

class Camera;
class RectTransform;

// Clips what its object's children draw to its object's rectangle, as a scroll view's viewport
// does with its rows; the rectangle is taken axis-aligned on the screen. Nested masks intersect.
// Points outside the mask do not hit what it clips.
class RectMask2D : public Behaviour {
public:
    // The screen rectangle (min and max corners, y up) that the enabled masks at or above `object`
    // leave visible, or nothing when no mask clips it.
    struct ScreenClip {
        Vector2 min, max;
        bool Contains(Vector2 point) const {
            return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
        }
    };
    static std::optional<ScreenClip> ClipOf(const GameObject& object, const Camera* camera);
    // What a mask on `rect` leaves visible: its screen box, narrowed by `outer` where masks above it clip too.
    static ScreenClip Narrowed(const RectTransform& rect, const Camera* camera, const std::optional<ScreenClip>& outer);

protected:
    void OnEnable() override { ++_enabledCount; }
    void OnDisable() override { --_enabledCount; }

private:
    // Most screens have no mask: then nothing needs to walk up looking for one.
    static inline int _enabledCount = 0;
};

} // namespace Engine::Gui
