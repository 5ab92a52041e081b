/*
 * Inverts a 2-D affine map unless it is too close to flat.
 */
#include "engine/physics2d/Affine2D.h"

namespace engine {

std::optional<Affine2D> Affine2D::Inverse() const {
    float det = Determinant();
    float scale = std::max({std::abs(a), std::abs(b), std::abs(c), std::abs(d)});
    // The limit grows with the squared largest coefficient, so a uniform scale of 0.001
    // (determinant 1e-6, limit 1e-18) still inverts.
    if (scale == 0 || std::abs(det) <= 1e-12f * scale * scale)
        return std::nullopt;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Affine2D{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

} // namespace engine
