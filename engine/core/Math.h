// Small value types of the engine: 2D/3D vectors, colours and rectangles, with the few operations
// the game uses. Plain aggregates, every member initialised.
#pragma once
#include <cmath>
#include <cstdint>

namespace zoomix {

// Equality compares the components exactly, with no tolerance, so two results that differ only by
// rounding are unequal.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  // t is not clamped: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vector2 can be passed wherever a Vector3 is expected; it lands on the plane
  // z = 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector2 xy() const { return {x, y}; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  // Multiplies component by component: (1, 2, 3) scaled by (2, 2, 0) gives (2, 4, 0).
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
};

// Colour with straight (not premultiplied) alpha, components in 0..1.
struct Color {
  // A default-constructed colour is opaque white, not transparent black; use clear() for the
  // latter.
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // From 0xRRGGBB (alpha 1) as used by rich text tags.
  static constexpr Color FromRgb(std::uint32_t rgb) {
    // Each byte is shifted down, masked and divided by 255: 0xFF8000 gives r = 1, g = 128 / 255,
    // about 0.502, and b = 0. The mask on red also drops bits above the low 24, so a top byte has
    // no effect on the result.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
  }
};

// Axis-aligned rectangle: x, y of the lower-left corner (world or UI units), width and height.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  constexpr bool operator==(const Rect&) const = default;
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // All four edges count as inside, so a point on the edge shared by two adjacent rectangles is in
  // both. A negative width or height contains nothing.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  // Touching counts as overlapping: with equal y ranges, x 0 to 10 and x 10 to 20 overlap because
  // 10 <= 10.
  constexpr bool Overlaps(const Rect& o) const {
    return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax();
  }
};

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
// Expects lo <= hi. The low bound is tested first, so with the bounds swapped, Clamp(5, 10, 0)
// returns 10. NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Clamps t, unlike the Lerp of the vector types: Lerp(0, 10, 1.5) is 10, while LerpUnclamped gives
// 15.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace Mathf

}  // namespace zoomix
