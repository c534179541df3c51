/*
 * Converts points between world space and screen pixels for an orthographic view. Both directions
 * use the same world units per pixel and measure from the screen's middle, where the camera's axis
 * falls. Cameras register in Awake and leave in OnDestroy, so disabled ones stay listed and Main
 * has to pass over them.
 */
#include "platform/gui/Camera.h"

#include "platform/engine/Application.h"
#include "platform/gui/Registry.h"

namespace Engine::Gui {

Camera* Camera::Main() {
    for (Camera* camera : Detail::Registry::Cameras())
        if (camera->IsMain() && camera->IsActiveAndEnabled()) return camera;
    return nullptr;
}

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }

float Camera::Aspect() const { return PixelHeight() > 0 ? static_cast<float>(PixelWidth()) / PixelHeight() : 1; }

// Orthographic size 5 on a screen 1000 pixels high gives 2 * 5 / 1000 = 0.01. Zero means the
// screen has no height.
float Camera::WorldUnitsPerPixel() const { return PixelHeight() > 0 ? 2 * _orthographicSize / PixelHeight() : 0; }

Vector3 Camera::Forward() const { return GetTransform()->Rotation() * Vector3{0, 0, 1}; }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& t = *GetTransform();
    const Vector3 view = t.Rotation().Inverse() * (world - t.Position());
    const float unit = WorldUnitsPerPixel();
    // Without a screen height there is no scale to divide by; only the depth is still meaningful.
    if (unit == 0) return {0, 0, view.z};
    return {view.x / unit + PixelWidth() / 2.0f, view.y / unit + PixelHeight() / 2.0f, view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Transform& t = *GetTransform();
    const float unit = WorldUnitsPerPixel();
    const Vector3 view{(screen.x - PixelWidth() / 2.0f) * unit, (screen.y - PixelHeight() / 2.0f) * unit, screen.z};
    return t.Position() + t.Rotation() * view;
}

void Camera::Awake() { Detail::Registry::Add(*this); }
void Camera::OnDestroy() { Detail::Registry::Remove(*this); }

} // namespace Engine::Gui
