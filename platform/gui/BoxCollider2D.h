#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace Engine::Gui {

// A component told when the mouse pointer comes over its object's collider and when it leaves; a
// behaviour only while active and enabled.
class IMouseHoverHandler {
public:
    virtual ~IMouseHoverHandler() = default;
    virtual void OnMouseEnter() = 0;
    virtual void OnMouseExit() = 0;
};

// A rectangle of its object that the mouse pointer can be over: `Size` centred on `Offset` in the
// object's local x and y. Each frame, before the updates, the pointer's position (Input) is taken
// through the main camera into the world (as it stands, without one, as on an overlay canvas), and
// the enabled collider it is over that lies nearest along the view becomes the hovered one; on a
// tie the one enabled last. When the hovered collider changes, the handlers of the one left hear
// OnMouseExit first, then those of the one entered OnMouseEnter.
class BoxCollider2D : public Behaviour {
public:
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }

    // Whether a world point lies over the rectangle, seen along the object's local z.
    bool OverlapPoint(Vector3 world) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void TrackPointer();

    Vector2 _offset;
    Vector2 _size{1, 1};
};

} // namespace Engine::Gui
