#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/gui/RectTransform.h"

#include <string_view>

namespace Engine::Gui {
class Camera;
}

namespace Com::Ombrix::Helper {

// Small operations over the UI layer: the back-key test, conversions between a widget's rectangle,
// world space and screen points, and the colour forms of the avatar data.
class EngineHelper {
public:
    // A hue, saturation, value and alpha; every setter clamps to the component's range.
    class HSV {
    public:
        HSV() = default;
        HSV(float hue, float saturation, float value, float alpha = 1) {
            SetHue(hue);
            SetSaturation(saturation);
            SetValue(value);
            SetAlpha(alpha);
        }

        float Hue() const { return _hue; }
        void SetHue(float hue);  // [0, 360]
        float Saturation() const { return _saturation; }
        void SetSaturation(float saturation);  // [0, 1]
        float Value() const { return _value; }
        void SetValue(float value);  // [0, 1]
        float Alpha() const { return _alpha; }
        void SetAlpha(float alpha);  // [0, 1]

        Engine::Color GetColor() const;
        static HSV FromColor(Engine::Color color);

    private:
        float _hue = 0;
        float _saturation = 0;
        float _value = 0;
        float _alpha = 0;
    };

    // The back key went down this frame and no on-screen keyboard is taking the keys.
    static bool IsBackKey();

    // The world position of the centre of the target's rectangle, whatever its pivot.
    static Engine::Vector3 GetWidgetWorldPoint(const Engine::Gui::RectTransform& target);
    static Engine::Vector3 GetPositionItemInRect(const Engine::Gui::RectTransform& view, const Engine::Gui::RectTransform& item);
    static Engine::Vector3 GetWorldPointInWidget(const Engine::Gui::RectTransform& target, Engine::Vector3 worldPoint);
    // The screen point as a local point of the rectangle (z 0), through the main camera or the one
    // given; (0, 0, 0) when the point cannot be cast onto the rectangle.
    static Engine::Vector3 GetPositionInRect(const Engine::Gui::RectTransform& transform, Engine::Vector2 screenPoint);
    static Engine::Vector3 GetPositionInRect(const Engine::Gui::RectTransform& transform, const Engine::Gui::Camera* camera,
                                             Engine::Vector2 screenPoint);
    // The pointer as a local point of the given rectangle (the controller's), through the main camera.
    static Engine::Vector3 GetMousePosition(const Engine::Gui::RectTransform& controllerRect);
    // The overlap of two sibling or parent-and-child rectangles, from their local positions and sizes.
    static Engine::Gui::Rect RelativeRectTransformBounds(const Engine::Gui::RectTransform& a, const Engine::Gui::RectTransform& b);

    // "RRGGBB" in either letter case, without "#"; further characters are ignored. A shorter text,
    // or one whose first six characters are not hexadecimal, gives opaque white.
    static Engine::Color HexToColor(std::string_view hex);
};

// A marker a scene object may carry; it does nothing.
class BetBox : public Engine::Behaviour {};

} // namespace Com::Ombrix::Helper
