#pragma once

#include "engine/core/Math.h"
#include "painting/PixelVectors.h"
#include "painting/StampMask.h"

#include <cstdint>

namespace tintwell {

// How much of the brush lands on each pixel of a layer row, as amounts 0..256 already scaled by the
// opacity. Span gives the pixels of row y that may get paint; Fill writes the amounts of x0..x1, then
// zeros to the end of x1's block of four counted from x0 (the blend takes whole blocks), and may
// write up to AmountBlock - 1 values after x1 in all, so buffers carry that much room. Its arithmetic
// steps along the row from pixel `origin` <= x0, the first of the span, so that a row blended in
// pieces (a tile at a time) gets the amounts it gets whole.
constexpr int AmountBlock = 16;

// The pixels first..last of one row; none when first > last.
struct PixelSpan {
    int first = 0, last = -1;
};

// What every coverage offers for a band of rows at once, which spares a call per row: the spans of
// rows y0.. (clipped to clipX0..clipX1), into room for `count` rounded up to whole fours of rows.
template <typename Coverage>
class RowsOfCoverage {
public:
    void Spans(int y0, int count, int clipX0, int clipX1, PixelSpan* spans) const;
};

// The brush texture's stamp, not rotated: every pixel reads the mask at the same sub-pixel offset.
class StampCoverage : public RowsOfCoverage<StampCoverage> {
public:
    StampCoverage(const StampMask& mask, engine::Vector2 centre, std::uint32_t opacity);
    engine::RectInt Bounds() const;
    bool Span(int y, int& x0, int& x1) const;
    void Fill(int y, int origin, int x0, int x1, std::uint16_t* amounts) const;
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
    void Fill(int y, int origin, int x0, int x1, std::uint16_t* amounts) const;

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
    void Fill(int y, int origin, int x0, int x1, std::uint16_t* amounts) const;
    // What RowsOfCoverage::Spans gives, four rows at a time, into room for whole fours of rows.
    void RowSpans(int y0, int count, int clipX0, int clipX1, PixelSpan* spans) const;

    // Fill with what every row shares worked out once: a small line's set-up costs more than its
    // rows.
    class Rows {
    public:
        explicit Rows(const SegmentCoverage& coverage);
        // Row y, whose arithmetic steps along from pixel `origin` (as Fill's).
        struct Row {
            F32x4 across0, along0;
            int origin;
        };
        Row At(int y, int origin) const;
        // The amounts of the four pixels `steps` (whole numbers) from a row's origin.
        I32x4 Amounts(const Row& row, F32x4 steps) const;
        void Fill(int y, int origin, int x0, int x1, std::uint16_t* amounts) const;

    private:
        // Across is (p × (−ab.y) + q × ab.x) / |ab|, along (p × ab.x + q × ab.y) / |ab|, for a pixel's
        // offset (p, q) from the first point; for a dot, (1, 0) stands for ab / |ab|.
        float ax_, ay_, abX_, abY_, invLength_;
        F32x4 acrossStep_, alongStep_, length_, full_, scale_, low_, high_;
    };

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

inline SegmentCoverage::Rows::Row SegmentCoverage::Rows::At(int y, int origin) const {
    const float px = static_cast<float>(origin) + 0.5f - ax_, py = static_cast<float>(y) + 0.5f - ay_;
    return {F32x4{} + (py * abX_ - px * abY_) * invLength_, F32x4{} + (px * abX_ + py * abY_) * invLength_,
            origin};
}

inline I32x4 SegmentCoverage::Rows::Amounts(const Row& row, F32x4 steps) const {
    // The squared distance from a pixel's centre to the line is the squared distance across it plus
    // the square of how far beyond an end it lies along it: both linear along the row, so every pixel
    // of the row takes the same few steps, without branches.
    const F32x4 across = row.across0 + steps * acrossStep_, along = row.along0 + steps * alongStep_;
    const F32x4 beyond = Max(Max(-along, along - length_), F32x4{});
    return __builtin_convertvector(
        Min(Max(full_ - scale_ * (across * across + beyond * beyond), low_), high_), I32x4);
}

inline void SegmentCoverage::Rows::Fill(int y, int origin, int x0, int x1, std::uint16_t* amounts) const {
    const Row row = At(y, origin);
    // Eight at a time in one store, which is how the blend reads them back (a read that spans two
    // stores still under way waits for both), the pixels after x1 zero.
    const I32x4 index{0, 1, 2, 3};
    const F32x4 steps = F32x4{0, 1, 2, 3} + static_cast<float>(x0 - origin);
    const int last = x1 - x0;
    for (int i = 0; i <= last; i += 8)
        StoreAmounts8(amounts + i, Amounts(row, steps + static_cast<float>(i)) & (index + i <= last),
                      Amounts(row, steps + static_cast<float>(i + 4)) & (index + (i + 4) <= last));
}

} // namespace tintwell
