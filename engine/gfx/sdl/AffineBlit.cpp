#include "engine/gfx/sdl/AffineBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Per-pixel quantities are affine in the pixel's column and row and kept in 32.32 fixed point, so a
// pixel's value is the same integer whichever pixel of its row the drawing starts from.
constexpr int FractionBits = 32;

struct Affine {
    std::int64_t atOrigin, perColumn, perRow;
    std::int64_t RowStart(int y) const { return atOrigin + perRow * y; }
};

std::int64_t ToFixed(double v) {
    return static_cast<std::int64_t>(std::llround(std::ldexp(v, FractionBits)));
}

Affine ToFixed(double atOrigin, double perColumn, double perRow) {
    return {ToFixed(atOrigin), ToFixed(perColumn), ToFixed(perRow)};
}

std::uint32_t Texel(const SDL_Surface& texture, int x, int y) {
    std::uint32_t p;
    std::memcpy(&p,
                static_cast<const std::uint8_t*>(texture.pixels) +
                    static_cast<std::ptrdiff_t>(y) * texture.pitch + static_cast<std::ptrdiff_t>(x) * 4,
                4);
    return p;
}

// Which pixel centres lie in a quad, decided exactly on its corners snapped to a sixteenth of a pixel:
// an edge function per side, in integers, so quads sharing a side see exactly opposite values along
// it, and a centre on a side belongs to the quad on one side of it only (the side's direction decides).
class Edges {
public:
    explicit Edges(const std::array<AffineQuad::Corner, 4>& c) {
        std::array<std::int64_t, 4> x, y;
        for (int k = 0; k < 4; ++k) {
            x[k] = std::llround(std::clamp(c[k].x, -1e7f, 1e7f) * Sub);
            y[k] = std::llround(std::clamp(c[k].y, -1e7f, 1e7f) * Sub);
        }
        std::int64_t twiceArea = 0;
        for (int k = 0; k < 4; ++k)
            twiceArea += x[k] * y[(k + 1) % 4] - x[(k + 1) % 4] * y[k];
        const std::int64_t sign = twiceArea > 0 ? -1 : 1;
        for (int k = 0; k < 4; ++k) {
            const int n = (k + 1) % 4;
            // Inside: sign × ((px − xk)(yn − yk) − (py − yk)(xn − xk)) > 0, or = 0 on a side going
            // down or, level, right as the quad is walked with its inside on the same hand.
            const std::int64_t dx = (x[n] - x[k]) * -sign, dy = (y[n] - y[k]) * -sign;
            const bool keepsItsSide = dy > 0 || (dy == 0 && dx > 0);
            side_[k] = {sign * (y[n] - y[k]), -sign * (x[n] - x[k]),
                        -sign * (x[k] * (y[n] - y[k]) - y[k] * (x[n] - x[k])) - (keepsItsSide ? 0 : 1)};
        }
    }

    // Narrows [from, to) to the pixels of row y whose centres are inside.
    void Span(int y, int& from, int& to) const {
        const std::int64_t py = std::int64_t{y} * Sub + Sub / 2;
        for (const Side& s : side_) {
            // s.atX × px + s.atY × py + s.constant ≥ 0, with px = x × Sub + Sub / 2.
            const std::int64_t atZero = s.atX * (Sub / 2) + s.atY * py + s.constant, step = s.atX * Sub;
            if (step == 0) {
                if (atZero < 0)
                    to = from;
            } else if (step > 0) {
                from = static_cast<int>(std::max<std::int64_t>(from, -FloorDivide(atZero, step)));
            } else {
                to = static_cast<int>(std::min<std::int64_t>(to, FloorDivide(atZero, -step) + 1));
            }
        }
    }

private:
    static constexpr std::int64_t Sub = 16;
    struct Side {
        std::int64_t atX, atY, constant;
    };
    static std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
        const std::int64_t q = a / b;
        return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
    }
    std::array<Side, 4> side_;
};

} // namespace

bool IsParallelogram(const std::array<AffineQuad::Corner, 4>& c) {
    constexpr float tolerance = 1e-3f;
    auto same = [](float p, float q) { return std::abs(p - q) <= tolerance; };
    return same(c[0].x + c[2].x, c[1].x + c[3].x) && same(c[0].y + c[2].y, c[1].y + c[3].y) &&
           same(c[0].u + c[2].u, c[1].u + c[3].u) && same(c[0].v + c[2].v, c[1].v + c[3].v);
}

void BlendAffineQuad(const AffineQuad& quad, const SDL_Surface& texture, SDL_Surface& frame, SDL_Rect clip) {
    const auto& c = quad.corners;
    const double e1x = c[1].x - c[0].x, e1y = c[1].y - c[0].y;
    const double e2x = c[3].x - c[0].x, e2y = c[3].y - c[0].y;
    const double det = e1x * e2y - e1y * e2x;
    if (std::abs(det) < 1e-6)
        return;
    // The parallelogram's own coordinates (s along corners 0→1, t along 0→3, each 0..1 over it) at a
    // pixel's centre carry the texture onto it.
    const double sx = e2y / det, sy = -e2x / det, tx = -e1y / det, ty = e1x / det;
    const double s0 = -(c[0].x * sx + c[0].y * sy) + 0.5 * (sx + sy);
    const double t0 = -(c[0].x * tx + c[0].y * ty) + 0.5 * (tx + ty);
    if (std::max({std::abs(sx), std::abs(sy), std::abs(tx), std::abs(ty), std::abs(s0), std::abs(t0)}) > 1e6)
        return; // thinner than a millionth of a pixel
    // The texel under a pixel's centre.
    const double du1 = c[1].u - c[0].u, du3 = c[3].u - c[0].u, dv1 = c[1].v - c[0].v, dv3 = c[3].v - c[0].v;
    const Affine u = ToFixed(c[0].u + s0 * du1 + t0 * du3, sx * du1 + tx * du3, sy * du1 + ty * du3);
    const Affine v = ToFixed(c[0].v + s0 * dv1 + t0 * dv3, sx * dv1 + tx * dv3, sy * dv1 + ty * dv3);

    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const auto& corner : c) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    SDL_Rect area{0, 0, frame.w, frame.h};
    SDL_IntersectRect(&area, &clip, &area);
    const int left = std::max(area.x, static_cast<int>(std::floor(minX)));
    const int right = std::min(area.x + area.w, static_cast<int>(std::ceil(maxX)));
    const int top = std::max(area.y, static_cast<int>(std::floor(minY)));
    const int bottom = std::min(area.y + area.h, static_cast<int>(std::ceil(maxY)));
    const int firstX = quad.source.x, lastX = quad.source.x + quad.source.w - 1;
    const int firstY = quad.source.y, lastY = quad.source.y + quad.source.h - 1;
    if (left >= right || top >= bottom || lastX < firstX || lastY < firstY)
        return;

    const Edges edges(c);
    for (int y = top; y < bottom; ++y) {
        int x0 = left, x1 = right;
        edges.Span(y, x0, x1);
        if (x0 >= x1)
            continue;

        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame.pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * frame.pitch);
        std::int64_t uAt = u.RowStart(y) + u.perColumn * x0, vAt = v.RowStart(y) + v.perColumn * x0;
        // The row's texels are gathered a run at a time and blended together.
        constexpr int Run = 256;
        std::uint32_t texels[Run];
        for (int x = x0; x < x1; x += Run) {
            const int n = std::min(Run, x1 - x);
            // Texel places go in a straight line, so a run whose ends lie in the source needs no clamps.
            auto inSource = [&](std::int64_t at, std::int64_t step, int first, int last) {
                const std::int64_t end = at + step * (n - 1);
                return std::min(at, end) >> FractionBits >= first &&
                       std::max(at, end) >> FractionBits <= last;
            };
            if (inSource(uAt, u.perColumn, firstX, lastX) && inSource(vAt, v.perColumn, firstY, lastY)) {
                const auto* pixels = static_cast<const std::uint8_t*>(texture.pixels);
                for (int i = 0; i < n; ++i, uAt += u.perColumn, vAt += v.perColumn)
                    std::memcpy(texels + i,
                                pixels + (vAt >> FractionBits) * texture.pitch + (uAt >> FractionBits) * 4,
                                4);
            } else {
                for (int i = 0; i < n; ++i, uAt += u.perColumn, vAt += v.perColumn)
                    texels[i] =
                        Texel(texture, std::clamp(static_cast<int>(uAt >> FractionBits), firstX, lastX),
                              std::clamp(static_cast<int>(vAt >> FractionBits), firstY, lastY));
            }
            BlendTintedRow(texels, out + x, n, quad.tint);
        }
    }
}

} // namespace engine
