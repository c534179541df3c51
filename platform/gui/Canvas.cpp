/*
 * Keeps a root canvas's rectangle matched to the screen, either in pixels or in front of a camera.
 * The setters and OnEnable refit only a root canvas; a nested one just stores its values, and
 * takes its event camera from the root. Awake links the canvas to the registry and to its
 * rectangle, and OnDestroy undoes both.
 */
#include "platform/gui/Canvas.h"

#include "platform/engine/Application.h"
#include "platform/gui/Registry.h"
#include "platform/gui/RectTransform.h"

namespace Engine::Gui {

void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    if (IsActiveAndEnabled() && IsRootCanvas()) FitToScreen();
}

void Canvas::SetWorldCamera(Camera* camera) {
    _worldCamera = camera;
    if (IsActiveAndEnabled() && IsRootCanvas()) FitToScreen();
}

void Canvas::SetScaleFactor(float factor) {
    // FitToScreen divides the screen size by the factor, so zero and negatives are ignored.
    if (factor <= 0) return;
    _scaleFactor = factor;
    if (IsActiveAndEnabled() && IsRootCanvas()) FitToScreen();
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    return root->_renderMode == RenderMode::ScreenSpaceCamera ? root->_worldCamera.Get() : nullptr;
}

bool Canvas::IsRootCanvas() const { return RootCanvas() == this; }

Canvas* Canvas::RootCanvas() const {
    // Starting from itself, the result is never null. The walk goes on to the top of the
    // hierarchy, so the outermost active and enabled canvas wins and disabled ones in between are
    // skipped.
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = GetTransform()->Parent(); t; t = t->Parent())
        if (Canvas* canvas = Detail::Registry::CanvasOn(*t->GetGameObject()); canvas && canvas->IsActiveAndEnabled())
            root = canvas;
    return root;
}

void Canvas::ForceUpdateCanvases() { Detail::Registry::RunCanvasUpdate(); }

void Canvas::FitToScreen() {
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    if (!rect) return;
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const Camera* camera = _renderMode == RenderMode::ScreenSpaceCamera ? _worldCamera.Get() : nullptr;
    // Canvas units become world units through the scale; with a camera a pixel spans its view.
    const float pixelsToWorld = camera && screen.y > 0 ? 2 * camera->OrthographicSize() / screen.y : 1;
    // With orthographic size 5, a 1600 x 1000 screen and factor 2, a pixel is 0.01 world units and
    // the scale 0.02. The rectangle is 800 x 500 units, and 500 * 0.02 = 10 is just the height the
    // camera sees.
    const float scale = _scaleFactor * pixelsToWorld;
    const Vector3 position = camera ? camera->GetTransform()->Position() + camera->Forward() * PlaneDistance
                                    : Vector3{screen.x / 2, screen.y / 2, 0};
    // Each property is written only where it differs, so a refit with nothing changed calls no
    // setter. Both anchors go to the same point, which makes the size delta set below the full
    // size.
    if (!(rect->AnchorMin() == Vector2::Zero())) rect->SetAnchorMin(Vector2::Zero());
    if (!(rect->AnchorMax() == Vector2::Zero())) rect->SetAnchorMax(Vector2::Zero());
    const Vector2 size = screen / _scaleFactor;
    if (rect->SizeDelta().x != size.x || rect->SizeDelta().y != size.y) rect->SetSizeDelta(size);
    if (!(rect->Position() == position)) rect->SetPosition(position);
    const Quaternion rotation = camera ? camera->GetTransform()->Rotation() : Quaternion::Identity();
    if (!(rect->Rotation() == rotation)) rect->SetRotation(rotation);
    const Vector3 localScale{scale, scale, scale};
    if (!(rect->LocalScale() == localScale)) rect->SetLocalScale(localScale);
}

void Canvas::Awake() {
    Detail::Registry::Add(*this);
    if (auto* rect = dynamic_cast<RectTransform*>(GetTransform())) rect->_canvas = this;
}

void Canvas::OnEnable() {
    if (IsRootCanvas()) FitToScreen();
}

void Canvas::OnDestroy() {
    Detail::Registry::Remove(*this);
    // The link is cleared only if it still names this canvas, so one set since by another canvas
    // on the same rectangle survives.
    if (auto* rect = dynamic_cast<RectTransform*>(GetTransform()); rect && rect->_canvas == this) rect->_canvas = nullptr;
}

} // namespace Engine::Gui
