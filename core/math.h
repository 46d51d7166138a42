// Small value types for positions, rotations and colours.
#pragma once

#include <cmath>

namespace ps {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  // Exact comparison of floats, with no tolerance.
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec3&) const = default;
  // Component-wise product, as scales combine.
  constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 Normalized() const {
    float l = Length();
    // A vector too short to have a usable direction gives zero instead of a division by almost
    // nothing, so the result isn't unit length in that case.
    return l > 1e-6f ? *this / l : Vec3{};
  }
};

constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order matters: Cross(a, b) is -Cross(b, a), and x cross y gives z.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// t isn't clamped, so values outside 0 to 1 extrapolate: Lerp(2, 6, 1.5) is 8.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

// Rotation as a unit quaternion. Euler angles are in degrees, applied
// z, then x, then y (roll, pitch, yaw), the usual order for a y-up world.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static Quat Identity() { return {}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  static Quat Euler(Vec3 degrees);
  static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
  Vec3 EulerAngles() const;  // each in [0, 360)
  // The conjugate, which equals the inverse only while the quaternion has unit length.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  // Inline: every pose in the game goes through these.
  Quat operator*(const Quat& o) const {
    // a * b rotates by b first and then by a, which is what gives Euler its z, x, y order.
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const {  // rotates v
    const Vec3 u{x, y, z};
    // Gives q * v * inverse(q) without building the products, for unit quaternions only. For 90
    // degrees about y and v = (0, 0, 1), t is about (1.414, 0, 0); t * w adds (1, 0, 0) and
    // Cross(u, t) adds (0, 0, -1), giving (1, 0, 0).
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
  }
  // Compares components, so q and -q differ here although they are the same rotation; Angle gives
  // about 0 for such a pair.
  constexpr bool operator==(const Quat&) const = default;
};

Quat Slerp(Quat a, Quat b, float t);
float Angle(Quat a, Quat b);  // degrees between two rotations

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // Red sits in the highest of the three bytes and bits above them are ignored: 0xff8000 gives r
  // 1, g about 0.502 and b 0.
  static constexpr Color Hex(unsigned rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
  }
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace ps
