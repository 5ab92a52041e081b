#pragma once

#include "engine/gfx/TextureBase.h"

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace tintwell {

// A brush texture's alpha resampled to the stamp's size in layer pixels, turned counter-clockwise by
// `degrees`, with a ring of zeros around it so that bilinear reads never leave the array. Side() = 2 * Half()
// + 2; cell (i, j) of the unpadded mask, whose centre lies at (i + 0.5 - Half(), j + 0.5 - Half()) pixels
// from the stamp's centre, is At(i + 1, j + 1).
class StampMask {
public:
    StampMask(const engine::TextureBase& brush, float diameter, float degrees = 0);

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

    // A stamp's amounts for every pixel it may touch, at one sub-pixel offset and opacity (given as
    // its bilinear weights): row j, column i is the pixel whose lower-left mask cell is padded (i, j).
    struct AmountPlane {
        const std::uint16_t* plane = nullptr; // none: the stamp is too large to keep planes of
        int stride = 0;
    };
    using Weights = std::array<std::uint16_t, 4>;
    using PlaneFiller = std::function<void(std::uint16_t* plane, int stride)>;
    // Made with `fill` the first time these weights are asked for, then kept with the mask.
    AmountPlane Amounts(const Weights& weights, const PlaneFiller& fill) const;

private:
    // Quarter-pixel offsets make 16 planes a stroke keeps reusing; stamps larger than this side are
    // computed row by row instead.
    static constexpr int MaxPlaneSide = 160;
    static constexpr std::size_t MaxPlanes = 32;
    struct Plane {
        Weights weights;
        std::vector<std::uint16_t> values;
    };

    float diameter_;
    // A turned mask is one of many a stroke cycles through: it keeps no amount planes.
    bool keepsPlanes_;
    int half_;
    int side_;
    std::vector<std::uint8_t> cells_;
    std::vector<int> first_;
    std::vector<int> last_;
    engine::RectInt bounds_;
    mutable std::vector<Plane> planes_;
};

// The last masks made, so that a stroke resamples its brush once per size and turn, not at every
// stamp. Turns are taken to the nearest of AngleSteps steps, too fine to see in a stamp.
class StampMaskCache {
public:
    static constexpr int AngleSteps = 64;
    std::shared_ptr<const StampMask> Get(const engine::TextureBase& brush, float diameter, float degrees = 0);

private:
    struct Entry {
        std::uint64_t textureId;
        float diameter;
        int angleStep;
        std::shared_ptr<const StampMask> mask;
    };
    // Every turn of a rotating brush at a few sizes, within a bound on the cells kept.
    static constexpr std::size_t Capacity = 2 * AngleSteps + 8;
    static constexpr std::size_t MaxCells = std::size_t{16} << 20;
    std::size_t cells_ = 0;
    std::list<Entry> entries_; // most recently used first
};

} // namespace tintwell
