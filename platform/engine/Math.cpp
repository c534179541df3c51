/*
 * Turns Euler angles into quaternions and back, and composes, applies and compares them. Euler and
 * EulerAngles must agree on one order of axes, so a change to either needs the same change in the
 * other. The formulas expect quaternions of length 1.
 */
#include "platform/engine/Math.h"

#include <algorithm>
#include <numbers>

namespace Engine {
namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180;
constexpr float RadToDeg = 180 / std::numbers::pi_v<float>;

float Normalized(float degrees) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360;
    // A tiny negative such as -0.000001 plus 360 rounds to 360 in a float, which would fall
    // outside the range.
    return d >= 360 ? 0 : d;
}

} // namespace

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    auto axis = [](float angle, float ax, float ay, float az) {
        const float h = angle * DegToRad / 2;
        const float s = std::sin(h);
        return Quaternion{ax * s, ay * s, az * s, std::cos(h)};
    };
    // The rightmost factor acts first: z, then x, then y.
    return axis(degrees.y, 0, 1, 0) * axis(degrees.x, 1, 0, 0) * axis(degrees.z, 0, 0, 1);
}

Vector3 Quaternion::EulerAngles() const {
    // The rotation matrix is Ry * Rx * Rz; read the angles back from its entries.
    const float m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (x * x + y * y);
    const float m12 = 2 * (y * z - w * x);
    const float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
    const float m00 = 1 - 2 * (y * y + z * z), m20 = 2 * (x * z - w * y);
    // Rounding can push the entry just past 1, where asin gives NaN.
    const float sinX = std::clamp(-m12, -1.0f, 1.0f);
    Vector3 e;
    // asin yields only -90 to 90, so Euler(100, 0, 0) reads back as about (80, 180, 180), the same
    // rotation.
    e.x = std::asin(sinX);
    if (std::abs(sinX) < 0.99999f) {
        e.y = std::atan2(m02, m22);
        e.z = std::atan2(m10, m11);
    } else {  // gimbal lock: all of the turn about the vertical goes to y
        // Near x = 90, y and z turn about one line and only their difference survives: Euler(90,
        // 30, 10) reads back as about (90, 20, 0).
        e.y = std::atan2(-m20, m00);
        e.z = 0;
    }
    return {Normalized(e.x * RadToDeg), Normalized(e.y * RadToDeg), Normalized(e.z * RadToDeg)};
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates without building a matrix. A quarter turn about z on (1, 0, 0) gives t = (0, 1.414, 0),
// then (1, 0, 0) + (0, 1, 0) + (-1, 0, 0) = (0, 1, 0).
Vector3 operator*(Quaternion q, Vector3 v) {
    auto cross = [](Vector3 a, Vector3 b) { return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; };
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = cross(u, v) * 2;
    return v + t * q.w + cross(u, t);
}

bool operator==(Quaternion a, Quaternion b) {
    // The dot product is the cosine of half the angle between the two, so rotations up to about
    // 0.16 degrees apart compare equal.
    return std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 1 - 1e-6f;
}

} // namespace Engine
