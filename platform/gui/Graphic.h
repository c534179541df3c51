#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/gui/RectTransform.h"

namespace Engine::Gui {

class Canvas;

// Something drawn in a canvas: a rectangle of its rect transform with a colour. Graphics are drawn
// in hierarchy order (later siblings and children on top) and are what the event system hits.
//
// Changes that alter the drawn content mark it dirty; the frame's canvas update (after the late
// updates) or Canvas::ForceUpdateCanvases then calls UpdateGeometry once. Enabling a graphic marks
// it dirty too, so a derived class rebuilds what it shows from its own state after every enable,
// and so does a change of its rectangle, in the same canvas update when a layout made it.
class Graphic : public Behaviour, public IRectTransformDimensionsHandler {
public:
    Engine::Color Color() const { return _color; }
    virtual void SetColor(Engine::Color color);
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // A tint over the colour, as controls set it for their states; white when none. A fade moves
    // from the current tint to the target over the duration, on game or unscaled time.
    Engine::Color TintColor() const;
    void CrossFadeColor(Engine::Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    // The colour as drawn: the colour times the tint and the alpha of the canvas groups above.
    Engine::Color DrawnColor() const;

    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas at or above this object, or null.
    Canvas* GetCanvas() const;

    void SetVerticesDirty();
    // Asks the layout containing this graphic to be rebuilt (its preferred size changed).
    void SetLayoutDirty();
    void SetAllDirty() {
        SetLayoutDirty();
        SetVerticesDirty();
    }
    bool IsVerticesDirty() const { return _verticesDirty; }
    // Rebuilds now when dirty, as the canvas update does.
    void Rebuild();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }
    // Rebuilds what is drawn; runs once per canvas update after the graphic was marked dirty.
    virtual void UpdateGeometry() {}

private:
    Engine::Color _color = Engine::Color::White();
    bool _raycastTarget = true;
    bool _verticesDirty = false;
    struct TintFade {
        Engine::Color from = Engine::Color::White();
        Engine::Color to = Engine::Color::White();
        double start = 0;
        float duration = 0;
        bool unscaled = false;
    } _tint;
};

} // namespace Engine::Gui
