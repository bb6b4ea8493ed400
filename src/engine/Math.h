/*
 * Supplies the small value types for positions, colours and rectangles, with arithmetic that works
 * component by component. Nothing here clamps or checks its input: dividing by zero follows the
 * usual float rules and gives infinities or NaN. Equality with == is that of floats, while
 * SameBits compares representations, for callers that must notice every change of a value.
 */
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Exact, with no tolerance: 0 equals -0, and a vector holding a NaN is unequal even to itself.
    constexpr bool operator==(const Vector2&) const = default;

    // Multiplies matching components: (2, 3) and (4, 5) give (8, 15).
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not limited to 0..1. From (0, 0) to (10, 20), 0.25 gives (2.5, 5) and 1.5 goes past the
    // end to (15, 30).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vector2 does not turn into a Vector3 unnoticed; z becomes 0.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
};

// RGBA, four floats 0..1 (values outside are allowed and clamped where drawn).
struct Color {
    // The defaults make a colour opaque white, unlike the vectors, which start at zero.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Black with zero alpha, so blending towards it by component darkens the colour as well as
    // fading it.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
};

// Axis-aligned rectangle, origin at the bottom left, y upwards.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr Vector2 min() const { return {x, y}; }
    // The top right corner, which Contains itself treats as outside.
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The left and bottom edges belong to the rectangle, the right and top ones do not. Rect(0, 0,
    // 10, 10) holds (0, 0) but not (10, 5), which falls to a neighbour starting at x = 10, so
    // touching rectangles never both claim a point. A zero or negative size contains nothing.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

// Equal bit for bit: unlike ==, a zero of the other sign or a NaN of another
// payload differs, and a NaN equals itself. What a cache compares before it
// answers again.
inline bool SameBits(float a, float b) {
    // bit_cast reads the 32 bits as an integer without breaking aliasing rules, and integer
    // comparison has no special cases for zero or NaN.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
inline bool SameBits(Vector2 a, Vector2 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}
inline bool SameBits(Vector3 a, Vector3 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

}  // namespace engine
