#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace Engine::Gui {

// An orthographic camera looking down its forward axis (local +z). It sees a box of twice the
// orthographic size in height and that times the aspect in width, centred on its position; the
// screen maps onto that box, pixel (0, 0) at the lower-left.
class Camera : public Behaviour {
public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    // The first enabled camera marked as the main one, or null.
    static Camera* Main();

    bool IsMain() const { return _isMain; }
    void SetMain(bool isMain) { _isMain = isMain; }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    // The screen's width over its height.
    float Aspect() const;
    ClearFlags GetClearFlags() const { return _clearFlags; }
    void SetClearFlags(ClearFlags flags) { _clearFlags = flags; }
    int PixelWidth() const;
    int PixelHeight() const;

    // z of a screen point is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The direction the camera looks, in world space.
    Vector3 Forward() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float WorldUnitsPerPixel() const;

    bool _isMain = false;
    float _orthographicSize = 5;
    ClearFlags _clearFlags = ClearFlags::Skybox;
};

} // namespace Engine::Gui
