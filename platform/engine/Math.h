/*
 * Small value types for positions, rotations and colours, passed by copy and free of any shared
 * state. Vector arithmetic works component by component, and the compound operators reuse the
 * binary ones. Quaternions are built from Euler angles, combined with * and applied to vectors
 * with *. Equality differs by type: vectors and rotations allow a tolerance, colours do not.
 */
#pragma once

#include <cmath>

namespace Engine {

// Vectors compare equal when they are less than 0.00001 apart: their squared distance is below 1e-10.
inline constexpr float VectorEqualitySquared = 1e-10f;

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return a * s; }
    // A zero divisor is not checked and gives infinities or NaN.
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    // The tolerance makes equality non-transitive: with x at 0, 0.000008 and 0.000016, each
    // neighbour pair is equal but the two ends are not. Do not use it for hashing or for sorting
    // into groups.
    friend bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < VectorEqualitySquared; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    // z may be left out, so two numbers make a point in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit, as engines convert
    // Explicit because it drops z; the other direction loses nothing and is implicit.
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    // Multiplies component by component, which operator* does not offer: it takes a vector and a
    // number.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return a * s; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    // A Vector2 can be compared with a Vector3 here too, converted with z = 0.
    friend bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < VectorEqualitySquared; }
};

// A rotation. Euler angles are in degrees and apply about z, then x, then y, as engines do.
struct Quaternion {
    // w is the cosine of half the angle, so 1 with a zero axis part means no turn. Identity relies
    // on these defaults.
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion Identity() { return {}; }
    static Quaternion Euler(Vector3 degrees);
    // Arguments come in x, y, z order, whatever the order in which the turns apply.
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }

    // Each angle in [0, 360).
    Vector3 EulerAngles() const;
    // Negating the axis part inverts only a quaternion of length 1. Euler produces such ones, and
    // products keep the length up to rounding.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }

    // a * b turns by b first, then by a, so (a * b) * v equals a * (b * v).
    friend Quaternion operator*(Quaternion a, Quaternion b);
    friend Vector3 operator*(Quaternion q, Vector3 v);
    // Same rotation: q and -q are one rotation.
    friend bool operator==(Quaternion a, Quaternion b);
};

struct Color {
    // Alpha defaults to 1, so a default Color is opaque black, not Clear.
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // Compares each channel exactly: 0.5 and 0.500001 differ.
    friend constexpr bool operator==(Color, Color) = default;
};

} // namespace Engine
