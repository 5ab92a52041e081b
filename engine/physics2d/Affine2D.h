#pragma once

#include "engine/core/Math.h"

#include <optional>

namespace engine {

// A 2-D affine map p -> (a·x + c·y + tx, b·x + d·y + ty). Colliders live on the drawing plane, so an
// object's 3-D transform is reduced to what it does to points of its local z = 0 plane seen along z.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D FromMatrix(const Matrix4x4& m) {
        return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[3][0], m.m[3][1]};
    }
    static Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // None when the map squashes the plane onto a line or a point (a zero scale).
    std::optional<Affine2D> Inverse() const;

    // (p * q) applies q first, then p.
    friend Affine2D operator*(const Affine2D& p, const Affine2D& q) {
        return {p.a * q.a + p.c * q.b, p.b * q.a + p.d * q.b,          p.a * q.c + p.c * q.d,
                p.b * q.c + p.d * q.d, p.a * q.tx + p.c * q.ty + p.tx, p.b * q.tx + p.d * q.ty + p.ty};
    }
};

} // namespace engine
