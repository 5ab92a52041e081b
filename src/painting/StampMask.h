#pragma once

#include "engine/gfx/TextureBase.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace tintwell {

// A brush texture's alpha resampled to the stamp's size in layer pixels, with a ring of zeros around
// it so that bilinear reads never leave the array. Side() = 2 * Half() + 2; cell (i, j) of the
// unpadded mask, whose centre lies at (i + 0.5 - Half(), j + 0.5 - Half()) pixels from the stamp's
// centre, is At(i + 1, j + 1).
class StampMask {
public:
    StampMask(const engine::TextureBase& brush, float diameter);

    // Stamps larger than this are read from a mask of this size, scaled up.
    static constexpr float MaxDiameter = 512;

    // The stamp's diameter in mask cells.
    float Diameter() const { return diameter_; }
    int Half() const { return half_; }
    int Side() const { return side_; }
    const std::uint8_t* Row(int paddedY) const { return cells_.data() + paddedY * side_; }
    std::uint8_t At(int paddedX, int paddedY) const { return cells_[paddedY * side_ + paddedX]; }
    // Padded columns of the first and last non-zero cell of a padded row; first > last when empty.
    int First(int paddedY) const { return first_[paddedY]; }
    int Last(int paddedY) const { return last_[paddedY]; }
    // Padded bounds of every non-zero cell; empty when the brush is fully transparent.
    engine::RectInt Bounds() const { return bounds_; }

private:
    float diameter_;
    int half_;
    int side_;
    std::vector<std::uint8_t> cells_;
    std::vector<int> first_;
    std::vector<int> last_;
    engine::RectInt bounds_;
};

// The last few masks made, so that a stroke resamples its brush once, not at every stamp.
class StampMaskCache {
public:
    std::shared_ptr<const StampMask> Get(const engine::TextureBase& brush, float diameter);

private:
    struct Entry {
        std::uint64_t textureId;
        float diameter;
        std::shared_ptr<const StampMask> mask;
    };
    static constexpr std::size_t Capacity = 8;
    std::list<Entry> entries_; // most recently used first
};

} // namespace tintwell
