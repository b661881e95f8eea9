// Small value types for positions and colours.
#pragma once

#include <cmath>

namespace engine {

// Equality here and in the types below is exact, with no tolerance, so values that differ by
// rounding compare unequal.
struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // A vector no longer than 1e-9 gives the zero vector instead of a division by almost nothing,
    // so callers cannot count on a length of 1.
    Vec3 normalized() const {
        const float l = length();
        return l > 1e-9f ? Vec3{x / l, y / l, z / l} : Vec3{};
    }
};

// Defaults to opaque white. Channels are not clamped.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color& p, const Color& q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    }
    // Replaces the alpha rather than multiplying it.
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color white() { return {1, 1, 1, 1}; }
};

// t is not clamped: lerp(2, 4, 0.5) is 3, and t = 1.5 runs past the end to 5. The overloads below
// apply this to each component, alpha included.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)}; }
inline Color lerp(const Color& a, const Color& b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Depth counts too: points that differ only in z are still apart.
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }

constexpr float kDegToRad = 0.017453292519943295f;

}  // namespace engine
