#pragma once

#include "engine/core/Math.h"
#include "painting/StampMask.h"

#include <cstdint>

namespace tintwell {

// How much of the brush lands on each pixel of a layer row, as amounts 0..256 already scaled by the
// opacity. Span gives the pixels of row y that may get paint; Fill writes the amounts of x0..x1 and
// may write up to AmountBlock - 1 more after them, so buffers carry that much room.
constexpr int AmountBlock = 16;

// The pixels first..last of one row; none when first > last.
struct PixelSpan {
    int first = 0, last = -1;
};

// What every coverage offers for a band of rows at once, which spares a call per row: the spans of
// rows y0.. (clipped to clipX0..clipX1), and the amounts of the rows with a span into rows + k ×
// stride for row y0 + k, pixel x at x - originX, zero for AmountBlock pixels after the span (the
// stride must leave that much room after the last span); nothing before the span is written.
template <typename Coverage>
class RowsOfCoverage {
public:
    void Spans(int y0, int count, int clipX0, int clipX1, PixelSpan* spans) const;
    void FillRows(int y0, int count, const PixelSpan* spans, int originX, std::uint16_t* rows,
                  int stride) const;
};

// The brush texture's stamp, not rotated: every pixel reads the mask at the same sub-pixel offset.
class StampCoverage : public RowsOfCoverage<StampCoverage> {
public:
    StampCoverage(const StampMask& mask, engine::Vector2 centre, std::uint32_t opacity);
    engine::RectInt Bounds() const;
    bool Span(int y, int& x0, int& x1) const;
    void Fill(int y, int x0, int x1, std::uint16_t* amounts) const;
    // Whether the mask keeps this stamp's amounts (not when it is too large to), and then the kept
    // amounts of row y from pixel x on, zero outside the row's span, for any pixel within Bounds() and
    // the eight after it.
    bool KeepsAmounts() const { return amounts_.plane != nullptr; }
    const std::uint16_t* KeptAmounts(int y, int x) const {
        return amounts_.plane + (y - by_) * amounts_.stride + (x - bx_);
    }
    int KeptStride() const { return amounts_.stride; }

private:
    // Amounts of mask row `row` (padded) from padded column column0 to column1, in blocks.
    void FillFromMask(int row, int column0, int column1, std::uint16_t* amounts) const;

    const StampMask& mask_;
    int bx_, by_;
    std::uint16_t wx0_, wx1_, wy0_, wy1_;
    StampMask::AmountPlane amounts_;
};

// The brush texture's stamp turned counter-clockwise by an angle, and read from a mask of another
// size than the stamp when the stamp is larger than masks are made.
class TransformedStampCoverage : public RowsOfCoverage<TransformedStampCoverage> {
public:
    TransformedStampCoverage(const StampMask& mask, engine::Vector2 centre, float diameter, float degrees,
                             std::uint32_t opacity);
    engine::RectInt Bounds() const;
    bool Span(int y, int& x0, int& x1) const;
    void Fill(int y, int x0, int x1, std::uint16_t* amounts) const;

private:
    // Padded mask coordinates of the centre of pixel (x, y).
    engine::Vector2 MaskPoint(float x, float y) const;

    const StampMask& mask_;
    engine::Vector2 centre_;
    float cos_, sin_; // the turn, scaled by mask cells per layer pixel
    float opacity_;
};

// A round line from one point to another, full inside radius × crispness and fading to nothing at
// the radius (linearly in the squared distance); with both points equal it is a dot.
class SegmentCoverage : public RowsOfCoverage<SegmentCoverage> {
public:
    SegmentCoverage(engine::Vector2 from, engine::Vector2 to, float radius, float crispness,
                    std::uint32_t opacity);
    engine::RectInt Bounds() const;
    bool Span(int y, int& x0, int& x1) const;
    void Fill(int y, int x0, int x1, std::uint16_t* amounts) const;
    // What RowsOfCoverage::Spans gives, four rows at a time.
    void RowSpans(int y0, int count, int clipX0, int clipX1, PixelSpan* spans) const;

private:
    engine::Vector2 a_, ab_;
    float length_;
    float invLength_ = 0; // 0 for a dot
    engine::Vector2 unit_;
    float invUnitX_ = 0, invUnitY_ = 0; // of the unit vector's x and -y; 0 when about 0
    float radius_;
    float invRadius2_;
    float invFade_;
    float opacity_;
};

} // namespace tintwell
