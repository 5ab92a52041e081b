#include "painting/BrushCoverage.h"

#include "painting/PixelRounding.h"
#include "painting/PixelVectors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tintwell {

namespace {

// [lo, hi] grown to hold [a, b]; empty intervals (lo > hi) are ignored.
void Join(float& lo, float& hi, float a, float b) {
    if (a > b)
        return;
    lo = std::min(lo, a);
    hi = std::max(hi, b);
}

// The X for which c1 * X + c0 lies in [lo, hi]; invC1 is 1 / c1, or 0 when c1 is about 0.
void Solve(float invC1, float c0, float lo, float hi, float& from, float& to) {
    if (invC1 == 0) {
        const bool inside = c0 >= lo && c0 <= hi;
        from = inside ? -1e30f : 1;
        to = inside ? 1e30f : 0;
        return;
    }
    from = (lo - c0) * invC1;
    to = (hi - c0) * invC1;
    if (from > to)
        std::swap(from, to);
}

float Inverse(float v) {
    return std::fabs(v) < 1e-7f ? 0.0f : 1.0f / v;
}

// Pixels whose centres lie in [lo, hi].
bool PixelsBetween(float lo, float hi, int& x0, int& x1) {
    if (lo > hi)
        return false;
    x0 = CeilToInt(std::max(lo, -1e9f) - 0.5f);
    x1 = FloorToInt(std::min(hi, 1e9f) - 0.5f);
    return x0 <= x1;
}

// Zeros after the first `count` amounts, to the end of their last block of four.
void ZerosToBlockEnd(std::uint16_t* amounts, int count) {
    std::fill(amounts + count, amounts + (count + 3) / 4 * 4, std::uint16_t{0});
}

} // namespace

StampCoverage::StampCoverage(const StampMask& mask, engine::Vector2 centre, std::uint32_t opacity)
    : mask_(mask) {
    // The mask's lower-left corner in layer pixels; every pixel samples it at one fixed offset. The
    // centre is taken to the nearest quarter pixel, so that a stroke's stamps share a few offsets
    // whose amounts the mask keeps: in quarters, the corner is a whole pixel and a quarter offset.
    // Far off the layer, where nothing is painted, the centre is held within the int range.
    const auto quarters = [&](float v) {
        return RoundToInt(std::clamp(v * 4, -1e8f, 1e8f)) - 4 * mask.Half();
    };
    const int qx = quarters(centre.x), qy = quarters(centre.y);
    bx_ = qx >> 2;
    by_ = qy >> 2;
    wx1_ = static_cast<std::uint16_t>(256 - 64 * (qx & 3));
    wy1_ = static_cast<std::uint16_t>(256 - 64 * (qy & 3));
    wx0_ = static_cast<std::uint16_t>(256 - wx1_);
    // The opacity rides on the vertical weights, which keeps every product within 16 bits.
    const std::uint32_t wy0 = 256 - wy1_;
    wy0_ = static_cast<std::uint16_t>((wy0 * opacity + 128) >> 8);
    wy1_ = static_cast<std::uint16_t>((wy1_ * opacity + 128) >> 8);
    amounts_ = mask.Amounts({wx0_, wx1_, wy0_, wy1_}, [this](std::uint16_t* plane, int stride) {
        const int columns = mask_.Side() - 1;
        for (int row = 0; row < columns; ++row) {
            std::uint16_t* amounts = plane + row * stride;
            FillFromMask(row, 0, columns - 1, amounts);
            // Past the last column the blocks read the next row's cells: zeros, for blocks that run on.
            std::fill(amounts + columns, amounts + stride, std::uint16_t{0});
        }
    });
}

engine::RectInt StampCoverage::Bounds() const {
    const engine::RectInt b = mask_.Bounds();
    if (b.Empty())
        return {};
    return {bx_ + b.x - 1, by_ + b.y - 1, b.width + 1, b.height + 1};
}

bool StampCoverage::Span(int y, int& x0, int& x1) const {
    const int row = y - by_;
    if (row < 0 || row > mask_.Side() - 2)
        return false;
    const int first = mask_.PairFirst(row), last = mask_.PairLast(row);
    if (first > last)
        return false;
    x0 = bx_ + first - 1;
    x1 = bx_ + last;
    return true;
}

void StampCoverage::Fill(int y, int, int x0, int x1, std::uint16_t* amounts) const {
    if (amounts_.plane) {
        std::memcpy(amounts, amounts_.plane + (y - by_) * amounts_.stride + (x0 - bx_),
                    static_cast<std::size_t>(x1 - x0 + 1) * sizeof(std::uint16_t));
        ZerosToBlockEnd(amounts, x1 - x0 + 1);
    } else
        FillFromMask(y - by_, x0 - bx_, x1 - bx_, amounts);
}

void StampCoverage::FillFromMask(int row, int column0, int column1, std::uint16_t* amounts) const {
    const std::uint8_t* r0 = mask_.Row(row) + column0;
    const std::uint8_t* r1 = mask_.Row(row + 1) + column0;
    // The same sub-pixel weights for every pixel, so eight at a time in 16-bit lanes; the mask is
    // padded so that reading a little past the span is harmless. Past the last column the lanes are
    // zeros to the end of their eight, stored with them: zeros stored apart would leave the blend,
    // which reads the eight back at once, waiting for both stores.
    const int last = column1 - column0;
    const U16x8 lanes{0, 1, 2, 3, 4, 5, 6, 7};
    // The weights in lanes, made once: the stores could otherwise be taken to change them.
    const U16x8 wx0 = U16x8{} + wx0_, wx1 = U16x8{} + wx1_, wy0 = U16x8{} + wy0_, wy1 = U16x8{} + wy1_;
    for (int i = 0; i <= last; i += 8) {
        const U16x8 bottom = (wx0 * Load8(r0 + i) + wx1 * Load8(r0 + i + 1) + 128) >> 8;
        const U16x8 top = (wx0 * Load8(r1 + i) + wx1 * Load8(r1 + i + 1) + 128) >> 8;
        const U16x8 v = (wy0 * bottom + wy1 * top + 128) >> 8;
        const U16x8 inside = (U16x8)(lanes <= static_cast<std::uint16_t>(last - i));
        Store8(amounts + i, (v + (v >> 7)) & inside);
    }
}

TransformedStampCoverage::TransformedStampCoverage(const StampMask& mask, engine::Vector2 centre,
                                                   float diameter, float degrees, std::uint32_t opacity)
    : mask_(mask), centre_(centre), opacity_(static_cast<float>(opacity) / 255.0f) {
    const float scale = mask.Diameter() / diameter;
    cos_ = std::cos(degrees * engine::Deg2Rad) * scale;
    sin_ = std::sin(degrees * engine::Deg2Rad) * scale;
}

engine::Vector2 TransformedStampCoverage::MaskPoint(float x, float y) const {
    const float ox = x - centre_.x, oy = y - centre_.y;
    const float shift = static_cast<float>(mask_.Half()) + 0.5f;
    return {cos_ * ox + sin_ * oy + shift, -sin_ * ox + cos_ * oy + shift};
}

engine::RectInt TransformedStampCoverage::Bounds() const {
    const engine::RectInt b = mask_.Bounds();
    if (b.Empty())
        return {};
    // Back from mask cells to layer pixels: the inverse turn, divided by the scale squared.
    const float shift = static_cast<float>(mask_.Half()) + 0.5f;
    const float norm = 1.0f / (cos_ * cos_ + sin_ * sin_);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (float u : {static_cast<float>(b.x - 1), static_cast<float>(b.xMax())})
        for (float v : {static_cast<float>(b.y - 1), static_cast<float>(b.yMax())}) {
            const float ou = u - shift, ov = v - shift;
            const float x = centre_.x + (cos_ * ou - sin_ * ov) * norm;
            const float y = centre_.y + (sin_ * ou + cos_ * ov) * norm;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    const int x0 = FloorToInt(minX) - 1, y0 = FloorToInt(minY) - 1;
    const int x1 = CeilToInt(maxX) + 1, y1 = CeilToInt(maxY) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

bool TransformedStampCoverage::Span(int y, int& x0, int& x1) const {
    // The pixels whose mask point lies where the bilinear read can meet a non-zero cell.
    const engine::RectInt b = mask_.Bounds();
    if (b.Empty())
        return false;
    const engine::Vector2 at0 = MaskPoint(0, static_cast<float>(y) + 0.5f);
    float uFrom, uTo, vFrom, vTo;
    Solve(Inverse(cos_), at0.x, static_cast<float>(b.x - 1), static_cast<float>(b.xMax()), uFrom, uTo);
    Solve(Inverse(-sin_), at0.y, static_cast<float>(b.y - 1), static_cast<float>(b.yMax()), vFrom, vTo);
    return PixelsBetween(std::max(uFrom, vFrom), std::min(uTo, vTo), x0, x1);
}

void TransformedStampCoverage::Fill(int y, int origin, int x0, int x1, std::uint16_t* amounts) const {
    const engine::Vector2 start = MaskPoint(static_cast<float>(origin) + 0.5f, static_cast<float>(y) + 0.5f);
    const int last = mask_.Side() - 2;
    amounts -= x0 - origin;
    for (int i = x0 - origin; i <= x1 - origin; ++i) {
        const float u = start.x + cos_ * static_cast<float>(i);
        const float v = start.y - sin_ * static_cast<float>(i);
        const int cu = std::clamp(FloorToInt(u), 0, last);
        const int cv = std::clamp(FloorToInt(v), 0, last);
        const float fu = std::clamp(u - static_cast<float>(cu), 0.0f, 1.0f);
        const float fv = std::clamp(v - static_cast<float>(cv), 0.0f, 1.0f);
        const std::uint8_t* r0 = mask_.Row(cv);
        const std::uint8_t* r1 = mask_.Row(cv + 1);
        const float bottom = r0[cu] + (r0[cu + 1] - r0[cu]) * fu;
        const float top = r1[cu] + (r1[cu + 1] - r1[cu]) * fu;
        amounts[i] = static_cast<std::uint16_t>((bottom + (top - bottom) * fv) * opacity_ + 0.5f);
    }
    ZerosToBlockEnd(amounts + (x0 - origin), x1 - x0 + 1);
}

SegmentCoverage::SegmentCoverage(engine::Vector2 from, engine::Vector2 to, float radius, float crispness,
                                 std::uint32_t opacity)
    : a_(from), ab_(to - from), length_(ab_.Length()), radius_(radius),
      invRadius2_(radius > 0 ? 1.0f / (radius * radius) : 0.0f), opacity_(static_cast<float>(opacity)) {
    if (length_ > 1e-4f) {
        invLength_ = 1.0f / length_;
        unit_ = ab_ * invLength_;
        invUnitX_ = Inverse(unit_.x);
        invUnitY_ = Inverse(-unit_.y);
    }
    // The edge is measured in squared distance, which needs no square root per pixel: full up to
    // radius × crispness, then fading to nothing at the radius, never over less than about a pixel.
    const float core = std::min(crispness * crispness, 1.0f - std::min(1.0f, 2.0f / std::max(radius, 1.0f)));
    invFade_ = 1.0f / std::max(1.0f - core, 1e-3f);
}

engine::RectInt SegmentCoverage::Bounds() const {
    // The pixels whose centres lie within the radius of the line's box, edge included: no other pixel
    // is near enough to get paint.
    const engine::Vector2 b = a_ + ab_;
    const int x0 = CeilToInt(std::min(a_.x, b.x) - radius_ - 0.5f);
    const int y0 = CeilToInt(std::min(a_.y, b.y) - radius_ - 0.5f);
    const int x1 = FloorToInt(std::max(a_.x, b.x) + radius_ - 0.5f);
    const int y1 = FloorToInt(std::max(a_.y, b.y) + radius_ - 0.5f);
    if (x0 > x1 || y0 > y1)
        return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool SegmentCoverage::Span(int y, int& x0, int& x1) const {
    const float cy = static_cast<float>(y) + 0.5f;
    float lo = 1e30f, hi = -1e30f;
    for (const engine::Vector2 end : {a_, a_ + ab_}) {
        const float dy = cy - end.y;
        if (std::fabs(dy) < radius_) {
            const float half = std::sqrt(radius_ * radius_ - dy * dy);
            Join(lo, hi, end.x - half, end.x + half);
        }
    }
    if (invLength_ > 0) {
        // The band between the end caps: along the line within its length, across it within the radius.
        const engine::Vector2 u = unit_;
        const float dy = cy - a_.y;
        float alongFrom, alongTo, acrossFrom, acrossTo;
        Solve(invUnitX_, dy * u.y - a_.x * u.x, 0, length_, alongFrom, alongTo);
        Solve(invUnitY_, dy * u.x + a_.x * u.y, -radius_, radius_, acrossFrom, acrossTo);
        Join(lo, hi, std::max(alongFrom, acrossFrom), std::min(alongTo, acrossTo));
    }
    return PixelsBetween(lo, hi, x0, x1);
}

void SegmentCoverage::RowSpans(int y0, int count, int clipX0, int clipX1, PixelSpan* spans) const {
    // Span's arithmetic on four rows at a time, with selections in place of its branches.
    const F32x4 none{}, lanes{0, 1, 2, 3};
    const F32x4 r = none + radius_, r2 = none + radius_ * radius_;
    const F32x4 far = none + 1e30f;
    // In locals, which the stores of spans cannot change.
    const engine::Vector2 a = a_, b = a_ + ab_, u = unit_;
    const bool line = invLength_ > 0;
    const float invUnitX = invUnitX_, invUnitY = invUnitY_, length = length_, radius = radius_;
    // Solve's bounds in the order its division puts them, which stays for every row.
    const float alongLow = invUnitX < 0 ? length : 0, alongHigh = invUnitX < 0 ? 0 : length;
    const float acrossLow = invUnitY < 0 ? radius : -radius;
    auto solve = [&](float inv, F32x4 c0, float low, float high, float sortedLow, float sortedHigh,
                     F32x4& from, F32x4& to) {
        if (inv == 0) {
            const I32x4 in = (c0 >= low) & (c0 <= high);
            from = in ? -far : none + 1.0f;
            to = in ? far : none;
            return;
        }
        from = (sortedLow - c0) * inv;
        to = (sortedHigh - c0) * inv;
    };
    for (int k = 0; k < count; k += 4) {
        const F32x4 cy = (lanes + static_cast<float>(y0 + k)) + 0.5f;
        F32x4 lo = far, hi = -far;
        for (const engine::Vector2 end : {a, b}) {
            const F32x4 dy = cy - end.y;
            // Outside the cap's rows the half width is not a number, which Min and Max pass over for
            // their second operand.
            const I32x4 outside = (dy >= r) | (dy <= -r);
            const F32x4 half = (F32x4)((I32x4)Sqrt(Max(r2 - dy * dy, none)) | outside);
            lo = Min(end.x - half, lo);
            hi = Max(end.x + half, hi);
        }
        if (line) {
            // The band between the end caps: along the line within its length, across it within the
            // radius.
            const F32x4 dy = cy - a.y;
            F32x4 alongFrom, alongTo, acrossFrom, acrossTo;
            solve(invUnitX, dy * u.y - a.x * u.x, 0, length, alongLow, alongHigh, alongFrom, alongTo);
            solve(invUnitY, dy * u.x + a.x * u.y, -radius, radius, acrossLow, -acrossLow, acrossFrom,
                  acrossTo);
            const F32x4 from = Max(alongFrom, acrossFrom), to = Min(alongTo, acrossTo);
            const I32x4 misses = from > to;
            lo = Min((F32x4)((I32x4)from | misses), lo);
            hi = Max((F32x4)((I32x4)to | misses), hi);
        }
        // PixelsBetween for every lane, then the clip; the rows without paint, whose bounds are far
        // apart the wrong way round, are kept in the int range too, and become {0, -1}.
        const F32x4 bound = none + 1e9f;
        const I32x4 first = CeilToInt(Min(Max(lo, -bound), bound) - 0.5f);
        const I32x4 last = FloorToInt(Max(Min(hi, bound), -bound) - 0.5f);
        const I32x4 some = (lo <= hi) & (first <= last);
        const I32x4 clippedFirst = (first < clipX0 ? I32x4{} + clipX0 : first) & some;
        const I32x4 clippedLast = (last > clipX1 ? I32x4{} + clipX1 : last) | ~some;
        const I32x4 pairs[2] = {__builtin_shufflevector(clippedFirst, clippedLast, 0, 4, 1, 5),
                                __builtin_shufflevector(clippedFirst, clippedLast, 2, 6, 3, 7)};
        std::memcpy(spans + k, pairs, sizeof pairs);
    }
}

void SegmentCoverage::Fill(int y, int origin, int x0, int x1, std::uint16_t* amounts) const {
    Rows(*this).Fill(y, origin, x0, x1, amounts);
}

SegmentCoverage::Rows::Rows(const SegmentCoverage& c)
    : ax_(c.a_.x), ay_(c.a_.y), abX_(c.invLength_ > 0 ? c.ab_.x : 1.0f),
      abY_(c.invLength_ > 0 ? c.ab_.y : 0.0f), invLength_(c.invLength_ > 0 ? c.invLength_ : 1.0f) {
    const F32x4 zero{};
    acrossStep_ = zero - abY_ * invLength_;
    alongStep_ = zero + abX_ * invLength_;
    length_ = zero + c.length_;
    full_ = zero + (c.invFade_ * c.opacity_ + 0.5f);
    scale_ = zero + c.invRadius2_ * c.invFade_ * c.opacity_;
    low_ = zero + 0.5f;
    high_ = zero + (c.opacity_ + 0.5f);
}

template <typename Coverage>
void RowsOfCoverage<Coverage>::Spans(int y0, int count, int clipX0, int clipX1, PixelSpan* spans) const {
    const auto& coverage = static_cast<const Coverage&>(*this);
    for (int k = 0; k < count; ++k) {
        PixelSpan& span = spans[k];
        if (!coverage.Span(y0 + k, span.first, span.last)) {
            span = {};
            continue;
        }
        span.first = std::max(span.first, clipX0);
        span.last = std::min(span.last, clipX1);
    }
}

template <>
void RowsOfCoverage<SegmentCoverage>::Spans(int y0, int count, int clipX0, int clipX1,
                                            PixelSpan* spans) const {
    static_cast<const SegmentCoverage&>(*this).RowSpans(y0, count, clipX0, clipX1, spans);
}

template class RowsOfCoverage<StampCoverage>;
template class RowsOfCoverage<TransformedStampCoverage>;
template class RowsOfCoverage<SegmentCoverage>;

} // namespace tintwell
