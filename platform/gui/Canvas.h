#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Camera.h"

namespace Engine::Gui {

class RectTransform;

// The root of a drawn 2D tree. A root canvas fills the screen: its rectangle is the screen's size
// in canvas units (pixels over the scale factor). Without a camera canvas space is screen space
// (one unit is one pixel at scale factor 1); with one, the canvas fills that camera's view. Root
// canvases are drawn, and hit, in order of their sorting order (higher on top); a nested canvas
// is part of its root's drawing order unless it overrides the sorting.
class Canvas : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    Camera* WorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    // The camera through which screen points reach this canvas: its root's camera in
    // screen-space-camera mode, else null (screen space).
    Camera* EventCamera() const;
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }

    bool IsRootCanvas() const;
    // The outermost enabled canvas above this one (itself for a root).
    Canvas* RootCanvas() const;

    // Brings every layout and drawn mesh up to date now, as the end of a frame would.
    static void ForceUpdateCanvases();

    // Fits a root canvas to the screen and its camera; the frame's canvas update does it too.
    void FitToScreen();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static constexpr float PlaneDistance = 100;  // a camera canvas's distance in front of its camera

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    float _scaleFactor = 1;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
};

} // namespace Engine::Gui
