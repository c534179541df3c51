/*
 * Converts widget positions between local, world and screen space, and colours between RGB, HSV
 * and hex text. The point functions keep no state of their own: GetPositionItemInRect feeds
 * GetWidgetWorldPoint into the view's inverse transform, and GetMousePosition reaches the camera
 * overload through the main-camera one. The HSV setters clamp what they are given, and FromColor
 * relies on this for out-of-range channels.
 */
#include "core/engine/EngineHelper.h"

#include "platform/engine/Input.h"
#include "platform/gui/Camera.h"
#include "platform/gui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Com::Ombrix::Helper {

namespace {

using Engine::Vector3;
using Engine::Gui::RectTransform;

float Clamp(float value, float low, float high) {
    // NaN would pass through std::clamp and poison every colour made from it.
    if (std::isnan(value)) return low;
    return std::clamp(value, low, high);
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

struct Corners {
    float left, top, right, bottom;
};

Corners CornersOf(const RectTransform& rect, Vector3 shift) {
    const Vector3 p = rect.LocalPosition();
    const float x = p.x + shift.x, y = p.y + shift.y;
    return {x - rect.Width() / 2, y + rect.Height() / 2, x + rect.Width() / 2, y - rect.Height() / 2};
}

} // namespace

void EngineHelper::HSV::SetHue(float hue) { _hue = Clamp(hue, 0, 360); }
void EngineHelper::HSV::SetSaturation(float saturation) { _saturation = Clamp(saturation, 0, 1); }
void EngineHelper::HSV::SetValue(float value) { _value = Clamp(value, 0, 1); }
void EngineHelper::HSV::SetAlpha(float alpha) { _alpha = Clamp(alpha, 0, 1); }

Engine::Color EngineHelper::HSV::GetColor() const {
    const float v = _value, s = _saturation;
    if (s == 0) return {v, v, v, _alpha};
    // The wheel is cut into six 60-degree sectors, and f is how far the hue lies into its own. Hue
    // 90 with s and v at 1 gives h 1.5, sector 1, f 0.5, p 0 and q 0.5, so the colour is (0.5, 1,
    // 0).
    const float h = _hue / 60;
    const int sector = static_cast<int>(h);
    const float f = h - static_cast<float>(sector);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
    case 1: return {q, v, p, _alpha};
    case 2: return {p, v, t, _alpha};
    case 3: return {p, q, v, _alpha};
    case 4: return {t, p, v, _alpha};
    case 5: return {v, p, q, _alpha};
    default: return {v, t, p, _alpha};  // 0, and 6 for a hue of exactly 360 (f is 0 then)
    }
}

EngineHelper::HSV EngineHelper::HSV::FromColor(Engine::Color color) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    const float d = max - min;
    // Stays -1 only when max is not above 0, as for black; SetHue then clamps it to 0.
    float hue = -1;
    // A grey has no hue; 0 keeps it a plain grey instead of a NaN.
    if (max > 0 && d > 0) {
        // The largest channel sets the base of the hue, and red wins ties, then green. For (0.5,
        // 1, 0), d is 1 and green leads, so (0 - 0.5) / 1 + 2 is 1.5, which becomes 90 degrees.
        if (color.r == max) hue = (color.g - color.b) / d;
        else if (color.g == max) hue = (color.b - color.r) / d + 2;
        else hue = (color.r - color.g) / d + 4;
        hue *= 60;
        // Red leading with more blue than green goes below zero: (1, 0, 0.5) gives -30, wrapped to
        // 330.
        if (hue < 0) hue += 360;
    } else if (max > 0) {
        hue = 0;
    }
    HSV hsv;
    hsv.SetHue(hue);
    hsv.SetSaturation(max > 0 ? d / max : 0);
    hsv.SetValue(max);
    hsv.SetAlpha(color.a);
    return hsv;
}

bool EngineHelper::IsBackKey() {
    return Engine::Input::GetKeyDown(Engine::KeyCode::Escape) && !Engine::TouchScreenKeyboard::Visible();
}

Vector3 EngineHelper::GetWidgetWorldPoint(const RectTransform& target) {
    const Vector3 local = target.LocalPosition();
    const Engine::Vector2 pivot = target.Pivot();
    // The local position marks the pivot, so the centre is offset from it: a pivot x of 0 with
    // width 100 adds 50, and a pivot x of 1 subtracts 50.
    const Vector3 centre{local.x + (0.5f - pivot.x) * target.Width(), local.y + (0.5f - pivot.y) * target.Height(), local.z};
    const Engine::Transform* parent = target.Parent();
    // Without a parent, local coordinates are already world ones.
    return parent ? parent->TransformPoint(centre) : centre;
}

Vector3 EngineHelper::GetPositionItemInRect(const RectTransform& view, const RectTransform& item) {
    return view.InverseTransformPoint(GetWidgetWorldPoint(item));
}

Vector3 EngineHelper::GetWorldPointInWidget(const RectTransform& target, Vector3 worldPoint) {
    return target.InverseTransformPoint(worldPoint);
}

Vector3 EngineHelper::GetPositionInRect(const RectTransform& transform, Engine::Vector2 screenPoint) {
    return GetPositionInRect(transform, Engine::Gui::Camera::Main(), screenPoint);
}

Vector3 EngineHelper::GetPositionInRect(const RectTransform& transform, const Engine::Gui::Camera* camera,
                                        Engine::Vector2 screenPoint) {
    const auto local = Engine::Gui::RectTransformUtility::ScreenPointToLocalPointInRectangle(transform, screenPoint, camera);
    return local ? Vector3(local->x, local->y, 0) : Vector3::Zero();
}

Vector3 EngineHelper::GetMousePosition(const RectTransform& controllerRect) {
    return GetPositionInRect(controllerRect, static_cast<Engine::Vector2>(Engine::Input::MousePosition()));
}

Engine::Gui::Rect EngineHelper::RelativeRectTransformBounds(const RectTransform& a, const RectTransform& b) {
    // A child's position counts from its parent, so the parent's own is added to bring both
    // rectangles into one space; siblings need no shift.
    const Corners ca = CornersOf(a, a.Parent() == &b ? b.LocalPosition() : Vector3::Zero());
    const Corners cb = CornersOf(b, b.Parent() == &a ? a.LocalPosition() : Vector3::Zero());
    const float left = std::max(ca.left, cb.left), top = std::max(ca.top, cb.top);
    const float right = std::min(ca.right, cb.right), bottom = std::min(ca.bottom, cb.bottom);
    return {left, top, right - left, bottom - top};
}

Engine::Color EngineHelper::HexToColor(std::string_view hex) {
    if (hex.size() < 6) return Engine::Color::White();
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        const auto high = HexDigit(hex[2 * i]), low = HexDigit(hex[2 * i + 1]);
        if (!high || !low) return Engine::Color::White();
        // Two digits make one byte, scaled to [0, 1]: "80" is 8 * 16 + 0 = 128, about 0.502.
        channels[i] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], 1};
}

} // namespace Com::Ombrix::Helper
