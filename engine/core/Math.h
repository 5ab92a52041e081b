/*
 * Value types for vectors, colours, rectangles, rotations and matrices, with the scalar helpers
 * that go with them. Arithmetic works per component and returns new values, and the compound
 * operators are built on the plain ones. The Lerp functions share one form, a + (b - a) * t, and
 * leave t unclamped, so a t outside 0 to 1 extrapolates; callers that want to stop at the ends
 * pass t through Clamp01 first. Default construction gives zeros, except that Color is opaque and
 * Quaternion is the identity.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

struct Vector2 {
    float x = 0, y = 0;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    // There is no check for zero: dividing by 0 gives infinities or NaN, so the caller has to rule
    // it out.
    friend Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    // Compares floats exactly, without a tolerance, so values reached by different calculations
    // may differ; a NaN component makes a vector unequal even to itself.
    friend bool operator==(Vector2 a, Vector2 b) = default;
    Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit on purpose of use: a Vector2 can be passed wherever a Vector3 is expected, and
    // lands at z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend bool operator==(Vector3 a, Vector3 b) = default;
    Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    Vector2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 Normalized() const {
        float l = Length();
        // Avoids dividing by a length near zero. Such a vector gives the zero vector, so callers
        // can't count on a result of length 1.
        return l > 0.00001f ? *this / l : Vector3{};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(Vector4 a, Vector4 b) = default;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    friend bool operator==(Color a, Color b) = default;
    friend Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// x, y is the lower-left corner (y up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    friend bool operator==(Rect a, Rect b) = default;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The lower and left edges count as inside, the upper and right ones do not. With x = 0 and
    // width = 10, 0 is inside and 10 is not, so two rectangles sharing an edge don't both claim a
    // point on it. A zero or negative size contains nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

// The smallest rectangle that holds toPlane(point), a Vector2, for every point of a non-empty range.
template <typename Points, typename ToPlane>
Rect EnclosingRect(const Points& points, ToPlane toPlane) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The first point replaces the starting zeros; without this the origin would always be
    // enclosed. Points (2, 3) and (5, 1) give x0 = 2, y0 = 1, x1 = 5, y1 = 3, hence Rect{2, 1, 3,
    // 2}. An empty range yields the all-zero rectangle.
    bool first = true;
    for (const auto& point : points) {
        const Vector2 p = toPlane(point);
        x0 = first ? p.x : std::min(x0, p.x);
        y0 = first ? p.y : std::min(y0, p.y);
        x1 = first ? p.x : std::max(x1, p.x);
        y1 = first ? p.y : std::max(y1, p.y);
        first = false;
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    friend bool operator==(Quaternion a, Quaternion b) = default;
    friend Quaternion operator*(Quaternion a, Quaternion b) {
        // The Hamilton product, in which order matters: {1, 0, 0, 0} * {0, 1, 0, 0} has z = 1, and
        // the swapped order has z = -1.
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    static Quaternion Identity() { return {}; }
    // Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
    static Quaternion Euler(Vector3 degrees);
    Vector3 EulerAngles() const;
    // Negating the vector part inverts a quaternion of length 1. Nothing is normalised here, so
    // other lengths give a conjugate that is not the inverse.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Vector3 Rotate(Vector3 v) const;
    static Quaternion AngleAxis(float degrees, Vector3 axis);
};

// Column-major 4x4 matrix: m[column][row].
struct Matrix4x4 {
    // Value-initialised to all zeros, which is not the identity; start from Identity() to get a
    // neutral matrix.
    std::array<std::array<float, 4>, 4> m{};

    static Matrix4x4 Identity();
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 Inverse() const;
};

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero, so they give 0. The ends may come in descending order: a =
    // 10, b = 0, v = 2.5 gives -7.5 / -10 = 0.75.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

// Critically damped smoothing towards a target (the Game Programming Gems 4 formulation).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

} // namespace engine
