/*
 * The types are plain values: operators return new values, and only += and -= on Vec3 change their
 * left operand. Euler angles become a quaternion through axisAngle, products of quaternions chain
 * turns, and rotate applies the result to a point. Nothing here renormalizes a quaternion, so
 * rotate and inverse rely on being given unit ones.
 */
#pragma once
// Small value types shared by the whole engine: vectors, rotations, colours, rectangles.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

inline constexpr float kPi = 3.14159265358979323846f;

struct Vec2 {
    float x = 0, y = 0;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Exact float comparison with no tolerance, as in the other types here.
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    Vec3& operator-=(Vec3 b) { return *this = *this - b; }
    friend constexpr bool operator==(Vec3, Vec3) = default;
    // Component-wise product, used for scales.
    friend constexpr Vec3 scaled(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const {
        float l = length();
        // A zero vector stays zero instead of dividing by 0 and spreading NaN.
        return l > 0 ? *this / l : Vec3{};
    }
};

inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Unit quaternion. Euler angles are in degrees, applied z, then x, then y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat identity() { return {}; }
    static Quat axisAngle(Vec3 axis, float degrees) {
        Vec3 a = axis.normalized();
        // Half the angle in radians, as quaternions need: 90 degrees gives pi/4, so a turn about z
        // has z = w = 0.7071.
        float h = degrees * kPi / 360.0f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    static Quat euler(float xDeg, float yDeg, float zDeg) {
        // The rightmost factor acts first. With x = 90, y = 0, z = 90 the point (1,0,0) goes to
        // (0,1,0) by z, then to (0,0,1) by x.
        return axisAngle({0, 1, 0}, yDeg) * axisAngle({1, 0, 0}, xDeg) * axisAngle({0, 0, 1}, zDeg);
    }
    friend Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    Vec3 rotate(Vec3 v) const {
        Vec3 u{x, y, z};
        // Shortcut for q * v * inverse(q), valid at unit length. For 90 degrees about z and v =
        // (1,0,0), t is (0,1.414,0), t * w is (0,1,0) and cross(u, t) is (-1,0,0), which sums to
        // (0,1,0).
        Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    // The conjugate, which equals the inverse only at unit length.
    Quat inverse() const { return {-x, -y, -z, w}; }
    // Rotation about the depth axis in degrees, for the flat playfield.
    float angleZDegrees() const {
        // Measures where the x axis lands, so the result lies within -180 to 180: a turn of 270
        // reads back as -90.
        Vec3 r = rotate({1, 0, 0});
        return std::atan2(r.y, r.x) * 180.0f / kPi;
    }
    // q and -q turn points alike but compare unequal.
    friend constexpr bool operator==(Quat, Quat) = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static constexpr Color bytes(int r, int g, int b, int a = 255) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }
    static constexpr Color hex(std::uint32_t rgb, float alpha = 1.0f) {
        // 0xFF8000 gives 1, 0.502 and 0; the top eight bits are ignored because alpha comes
        // separately.
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                static_cast<float>(rgb & 0xff) / 255.0f, alpha};
    }
    friend constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
    friend constexpr bool operator==(Color, Color) = default;
};

// Blend of a to b by t, with t clamped to 0 … 1.
inline Color lerp(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Unlike the colour blend, t is not clamped here or below: 0 to 10 at 1.5 gives 15.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Fractions of the screen, origin bottom-left.
struct Rect {
    float x = 0, y = 0, w = 1, h = 1;
    friend constexpr bool operator==(Rect, Rect) = default;
};

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline int roundToEven(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace platform
