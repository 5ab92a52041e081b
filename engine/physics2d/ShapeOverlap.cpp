#include "engine/physics2d/ShapeOverlap.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// Overlaps thinner than this, in pixels of `a`, are rounding noise along shared edges.
constexpr double Epsilon = 1e-3;

struct Vec {
    double x = 0, y = 0;
};
double Dot(Vec p, Vec q) {
    return p.x * q.x + p.y * q.y;
}
Vec Normalized(Vec v) {
    double l = std::sqrt(Dot(v, v));
    return {v.x / l, v.y / l};
}

struct Map {
    double a, b, c, d, tx, ty;
    explicit Map(const Affine2D& m) : a(m.a), b(m.b), c(m.c), d(m.d), tx(m.tx), ty(m.ty) {}
    Vec Apply(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
};

struct Span {
    double lo, hi;
};
bool SpansOverlap(Span p, Span q) {
    return std::min(p.hi, q.hi) - std::max(p.lo, q.lo) > Epsilon;
}
// The span of the unit cell with lower-left corner `corner` along the unit axis `n`.
Span CellSpan(Vec corner, Vec n) {
    double base = Dot(corner, n);
    return {base + std::min(0.0, n.x) + std::min(0.0, n.y), base + std::max(0.0, n.x) + std::max(0.0, n.y)};
}

// Tests the pixels of `moving` (mapped into the pixel grid of `fixed` by `toFixed`) against the solid
// cells of `fixed` with the separating-axis test: the grid axes, then the two edge normals of the
// parallelogram that a moving pixel becomes.
class GridOverlap {
public:
    GridOverlap(const ColliderShape& fixed, const ColliderShape& moving, const Affine2D& toFixed)
        : fixed_(fixed), moving_(moving),
          toFixed_(toFixed), e1_{toFixed.a, toFixed.b}, e2_{toFixed.c, toFixed.d},
          n1_(Normalized({-e1_.y, e1_.x})), n2_(Normalized({-e2_.y, e2_.x})) {}

    bool Run(const Affine2D& fromFixed) const {
        RectInt fb = fixed_.PixelBounds();
        // The moving pixels that can reach the fixed shape's bounds.
        double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
        Map back(fromFixed);
        for (Vec corner : {Vec{double(fb.x), double(fb.y)}, Vec{double(fb.xMax()), double(fb.y)},
                           Vec{double(fb.x), double(fb.yMax())}, Vec{double(fb.xMax()), double(fb.yMax())}}) {
            Vec p = back.Apply(corner.x, corner.y);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        RectInt mb = moving_.PixelBounds();
        int ix0 = std::max(mb.x, static_cast<int>(std::floor(x0)) - 1);
        int iy0 = std::max(mb.y, static_cast<int>(std::floor(y0)) - 1);
        int ix1 = std::min(mb.xMax(), static_cast<int>(std::ceil(x1)) + 1);
        int iy1 = std::min(mb.yMax(), static_cast<int>(std::ceil(y1)) + 1);
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x)
                if (moving_.Mask().Get(x, y) && PixelHitsFixed(toFixed_.Apply(x, y)))
                    return true;
        return false;
    }

private:
    bool PixelHitsFixed(Vec origin) const {
        double minX = origin.x + std::min(0.0, e1_.x) + std::min(0.0, e2_.x);
        double maxX = origin.x + std::max(0.0, e1_.x) + std::max(0.0, e2_.x);
        double minY = origin.y + std::min(0.0, e1_.y) + std::min(0.0, e2_.y);
        double maxY = origin.y + std::max(0.0, e1_.y) + std::max(0.0, e2_.y);
        RectInt fb = fixed_.PixelBounds();
        int cx0 = std::max(fb.x, static_cast<int>(std::floor(minX + Epsilon)));
        int cx1 = std::min(fb.xMax(), static_cast<int>(std::ceil(maxX - Epsilon)));
        int cy0 = std::max(fb.y, static_cast<int>(std::floor(minY + Epsilon)));
        int cy1 = std::min(fb.yMax(), static_cast<int>(std::ceil(maxY - Epsilon)));
        Span along1 = EdgeSpan(origin, n1_, e2_), along2 = EdgeSpan(origin, n2_, e1_);
        for (int cy = cy0; cy < cy1; ++cy)
            for (int cx = cx0; cx < cx1; ++cx) {
                if (!fixed_.Mask().Get(cx, cy))
                    continue;
                Vec corner{double(cx), double(cy)};
                if (SpansOverlap(along1, CellSpan(corner, n1_)) &&
                    SpansOverlap(along2, CellSpan(corner, n2_)))
                    return true;
            }
        return false;
    }
    // The parallelogram's span along the normal of one of its edges: only the other edge moves it.
    static Span EdgeSpan(Vec origin, Vec n, Vec otherEdge) {
        double base = Dot(origin, n), reach = Dot(otherEdge, n);
        return {base + std::min(0.0, reach), base + std::max(0.0, reach)};
    }

    const ColliderShape& fixed_;
    const ColliderShape& moving_;
    Map toFixed_;
    Vec e1_, e2_, n1_, n2_;
};

// Parts cut from one sheet and placed alike map pixel onto pixel; then whole rows are compared, which
// is what a page's parts nearly always need. None when the grids are not aligned.
std::optional<bool> AlignedOverlap(const ColliderShape& a, const ColliderShape& b, const Affine2D& bToA) {
    constexpr float unitTolerance = 1e-5f;
    if (std::abs(bToA.a - 1) > unitTolerance || std::abs(bToA.b) > unitTolerance ||
        std::abs(bToA.c) > unitTolerance || std::abs(bToA.d - 1) > unitTolerance)
        return std::nullopt;
    double dx = std::round(bToA.tx), dy = std::round(bToA.ty);
    if (std::abs(bToA.tx - dx) > Epsilon || std::abs(bToA.ty - dy) > Epsilon)
        return std::nullopt;
    int ox = static_cast<int>(dx), oy = static_cast<int>(dy);
    RectInt bb = b.PixelBounds();
    RectInt both = RectInt::Intersect(a.PixelBounds(), {bb.x + ox, bb.y + oy, bb.width, bb.height});
    for (int y = both.y; y < both.yMax(); ++y) {
        const std::uint8_t* rowA = a.Mask().Row(y) + both.x;
        const std::uint8_t* rowB = b.Mask().Row(y - oy) + (both.x - ox);
        for (int x = 0; x < both.width; ++x)
            if (rowA[x] & rowB[x])
                return true;
    }
    return false;
}

} // namespace

bool ShapesOverlap(const ColliderShape& a, const Affine2D& aLocalToWorld, const ColliderShape& b,
                   const Affine2D& bLocalToWorld) {
    if (a.IsEmpty() || b.IsEmpty())
        return false;
    Affine2D aPixelToWorld = aLocalToWorld * a.PixelToLocal();
    std::optional<Affine2D> worldToAPixel = aPixelToWorld.Inverse();
    if (!worldToAPixel)
        return false;
    Affine2D bToA = *worldToAPixel * (bLocalToWorld * b.PixelToLocal());
    if (std::optional<bool> aligned = AlignedOverlap(a, b, bToA))
        return *aligned;
    std::optional<Affine2D> aToB = bToA.Inverse();
    if (!aToB)
        return false;
    return GridOverlap(a, b, bToA).Run(*aToB);
}

} // namespace engine
