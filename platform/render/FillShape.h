#pragma once

#include "platform/gui/Image.h"
#include "platform/render/Lanes.h"

#include <numbers>

namespace Engine::Render::Detail {

// The share of an image that a fill keeps, in the image's (u, v).
class FillShape {
public:
    using Method = Gui::Image::FillMethod;
    FillShape() = default;
    // What depends on the image alone is worked out once, not per pixel.
    FillShape(Method method, float amount, int origin, bool clockwise)
        : _method(method), _amount(amount), _origin(origin), _clockwise(clockwise) {
        if (method == Method::Horizontal || method == Method::Vertical) return;
        if (method == Method::Radial360) {
            static constexpr float Starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
            _start = Starts[origin & 3];
        } else if (method == Method::Radial180) {
            static constexpr float Cx[4] = {0.5f, 0, 0.5f, 1}, Cy[4] = {0, 0.5f, 1, 0.5f};
            static constexpr float Inside[4] = {90, 0, -90, 180};  // bottom, left, top, right edges
            _cx = Cx[origin & 3];
            _cy = Cy[origin & 3];
            _sweep = 180;
            _start = Inside[origin & 3] + (clockwise ? 90 : -90);
        } else {
            static constexpr float Cx[4] = {0, 0, 1, 1}, Cy[4] = {0, 1, 1, 0};
            static constexpr float Inside[4] = {45, -45, -135, 135};  // bottom-left, top-left, top-right, bottom-right
            _cx = Cx[origin & 3];
            _cy = Cy[origin & 3];
            _sweep = 90;
            _start = Inside[origin & 3] + (clockwise ? 45 : -45);
        }
        _past = _sweep + 1;
        _share = amount * _sweep;
    }

    // Whether the fill keeps each of four points (u, v) of the image: all bits set where kept. An
    // angle is worked out within a tenth of a degree, several times faster than atan2.
    I4 Keeps4(F4 u, F4 v) const {
        const I4 all = {-1, -1, -1, -1}, none = {0, 0, 0, 0};
        if (_amount >= 1) return all;
        if (_amount <= 0) return none;
        switch (_method) {
        case Method::Horizontal: return _origin == 1 ? u >= 1 - _amount : u < _amount;
        case Method::Vertical: return _origin == 1 ? v >= 1 - _amount : v < _amount;
        default: break;
        }
        const F4 x = u - _cx, y = v - _cy;
        const F4 ax = reinterpret_cast<F4>(reinterpret_cast<I4>(x) & 0x7FFFFFFF);
        const F4 ay = reinterpret_cast<F4>(reinterpret_cast<I4>(y) & 0x7FFFFFFF);
        const F4 big = ax < ay ? ay : ax;    // std::max
        const F4 small = ay < ax ? ay : ax;  // std::min
        const F4 a = small / big, s = a * a;
        F4 r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
        r = ay > ax ? std::numbers::pi_v<float> / 2 - r : r;
        r = x < 0 ? std::numbers::pi_v<float> - r : r;
        r = y < 0 ? -r : r;
        const F4 zero = {0, 0, 0, 0};
        const F4 angle = big == 0 ? zero : r * (180 / std::numbers::pi_v<float>);
        F4 offset = _clockwise ? _start - angle : angle - _start;
        // The start and the angle are each within half a turn of zero, give or take a quarter.
        for (int k = 0; k < 3; ++k) offset = offset < 0 ? offset + 360 : offset;
        for (int k = 0; k < 3; ++k) offset = offset >= 360 ? offset - 360 : offset;
        return _sweep < 360 ? (offset > _past ? none : offset <= _share) : offset <= _share;
    }

    // Where the kept share lies: the method, and for the radial ones the point in (u, v) the angles
    // are taken around, the angle (degrees from +u towards +v) where the share starts, which way it
    // runs from there and how many degrees it spans.
    Method GetMethod() const { return _method; }
    float Amount() const { return _amount; }
    int Origin() const { return _origin; }
    float CentreU() const { return _cx; }
    float CentreV() const { return _cy; }
    float Start() const { return _start; }
    bool Clockwise() const { return _clockwise; }
    float Share() const { return _amount >= 1 ? 360 : _share; }

    // What the fill is made of, for telling two fills apart.
    template <class Hash> void AddTo(Hash& hash) const {
        hash.Add(_method);
        hash.Add(_amount);
        hash.Add(_origin);
        hash.Add(_clockwise);
    }

private:
    Method _method = Method::Horizontal;
    float _amount = 1;
    int _origin = 0;
    bool _clockwise = true;
    float _cx = 0.5f, _cy = 0.5f, _start = 0, _sweep = 360, _past = 361, _share = 0;
};

} // namespace Engine::Render::Detail
