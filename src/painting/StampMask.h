#pragma once

#include "engine/gfx/TextureBase.h"
#include "painting/BrushAlpha.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {
class WorkerPool;
}

namespace tintwell {

// A brush's alpha resampled to the stamp's size in layer pixels, turned counter-clockwise by
// `degrees`, with a ring of zeros around it so that bilinear reads never leave the array. Side() = 2 * Half()
// + 2; cell (i, j) of the unpadded mask, whose centre lies at (i + 0.5 - Half(), j + 0.5 - Half()) pixels
// from the stamp's centre, is At(i + 1, j + 1).
class StampMask {
public:
    StampMask(const BrushAlpha& brush, float diameter, float degrees = 0);

    // Stamps larger than this are read from a mask of this size, scaled up.
    static constexpr float MaxDiameter = 512;

    // The stamp's diameter in mask cells.
    float Diameter() const { return diameter_; }
    int Half() const { return half_; }
    int Side() const { return side_; }
    const std::uint8_t* Row(int paddedY) const { return cells_.data() + paddedY * side_; }
    std::uint8_t At(int paddedX, int paddedY) const { return cells_[paddedY * side_ + paddedX]; }
    // Padded columns of the first and last non-zero cell of padded rows y and y + 1 together (what a
    // bilinear read from row y meets); first > last when both are empty. For y up to Side() - 2.
    int PairFirst(int paddedY) const { return first_[paddedY]; }
    int PairLast(int paddedY) const { return last_[paddedY]; }
    // Padded bounds of every non-zero cell; empty when the brush is fully transparent.
    engine::RectInt Bounds() const { return bounds_; }

    // A stamp's amounts for every pixel it may touch, at one sub-pixel offset and opacity (given as
    // its bilinear weights): row j, column i is the pixel whose lower-left mask cell is padded (i, j).
    struct AmountPlane {
        const std::uint16_t* plane = nullptr; // none: the stamp is too large to keep planes of
        int stride = 0;
    };
    using Weights = std::array<std::uint16_t, 4>;
    // Made with fill(plane, stride) the first time these weights are asked for, then kept with the
    // mask.
    template <typename Fill>
    AmountPlane Amounts(const Weights& weights, Fill&& fill) const {
        if (side_ > maxPlaneSide_)
            return {};
        const int stride = PlaneStride();
        if (const std::uint16_t* kept = KeptPlane(weights))
            return {kept, stride};
        std::uint16_t* plane = NewPlane(weights);
        fill(plane, stride);
        return {plane, stride};
    }

private:
    // Quarter-pixel offsets make 16 planes a stroke keeps reusing; stamps larger than this side are
    // computed row by row instead. A turned mask is one of the many a turning brush cycles through,
    // so only small ones, whose rows cost least to walk and most to compute, keep planes.
    static constexpr int MaxPlaneSide = 160;
    static constexpr int MaxTurnedPlaneSide = 32;
    static constexpr std::size_t MaxPlanes = 32;
    struct Plane {
        Weights weights;
        std::vector<std::uint16_t> values;
    };
    // Rows are filled in blocks of eight, which may run up to seven past the last column.
    int PlaneStride() const { return side_ - 1 + 8; }
    const std::uint16_t* KeptPlane(const Weights& weights) const;
    std::uint16_t* NewPlane(const Weights& weights) const;

    float diameter_;
    int half_;
    int side_;
    int maxPlaneSide_;
    std::vector<std::uint8_t> cells_;
    std::vector<int> first_;
    std::vector<int> last_;
    engine::RectInt bounds_;
    mutable std::vector<Plane> planes_;
};

// The last masks made, so that a stroke resamples its brush once per size and turn, not at every
// stamp. Turns are taken to the nearest of AngleSteps steps, too fine to see in a stamp. Used from one
// thread; the masks Prepare asks for are made on workers and handed over under a lock.
class StampMaskCache {
public:
    static constexpr int AngleSteps = 64;

    StampMaskCache() = default;
    StampMaskCache(const StampMaskCache&) = delete;
    StampMaskCache& operator=(const StampMaskCache&) = delete;
    ~StampMaskCache();

    // The mask stays at least until the next Get: a stamp reads it without taking a share.
    const std::shared_ptr<const StampMask>& Get(const engine::TextureBase& brush, float diameter,
                                                float degrees = 0);
    // Has the masks of `brush` at `diameter` that are not kept yet made on `workers`, for the turns of
    // a stroke that starts at `degrees` and turns by `degreesPerStamp` at each stamp (every step, in the
    // order the stroke meets them; without a turn only that of `degrees`). Get takes each once it is
    // made, and makes one itself that is not made yet, the same to the bit. Asking for another brush
    // or size drops what the earlier ask has not made yet.
    void Prepare(const engine::TextureBase& brush, float diameter, float degrees, float degreesPerStamp,
                 engine::WorkerPool& workers);
    // Whether Get has the mask without making it: kept, or made by a worker.
    bool Ready(const engine::TextureBase& brush, float diameter, float degrees = 0) const;

private:
    // The alpha of the latest few brushes, each read once.
    static constexpr std::size_t MaxBrushes = 4;
    const std::shared_ptr<const BrushAlpha>& AlphaOf(const engine::TextureBase& brush);
    std::vector<std::shared_ptr<const BrushAlpha>> alphas_; // most recently used first

    struct Key {
        std::uint64_t textureId;
        float diameter;
        int angleStep;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        Key key;
        std::shared_ptr<const StampMask> mask;
    };
    static Key KeyOf(const engine::TextureBase& brush, float diameter, float degrees);
    // Every turn of a rotating brush at a few sizes, within a bound on the cells kept.
    static constexpr std::size_t Capacity = 2 * AngleSteps + 8;
    static constexpr std::size_t MaxCells = std::size_t{16} << 20;
    std::size_t cells_ = 0;
    std::list<Entry> entries_; // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    // The masks of the latest brush and size by turn, found without hashing: a turning brush asks for
    // another at every stamp. A mask the cache lets go leaves here too.
    std::uint64_t turnsTexture_ = 0;
    float turnsDiameter_ = 0;
    std::array<std::shared_ptr<const StampMask>, AngleSteps> turns_;
    const std::shared_ptr<const StampMask>& Keep(const Key& key, std::shared_ptr<const StampMask> mask);
    const std::shared_ptr<const StampMask>& Remember(const Key& key,
                                                     const std::shared_ptr<const StampMask>& mask);

    // The masks of the latest Prepare, shared with the worker that makes them; each leaves when Get
    // takes it.
    struct Prepared {
        std::uint64_t textureId;
        float diameter;
        std::atomic<bool> dropped{false};
        std::mutex mutex;
        std::array<std::shared_ptr<const StampMask>, AngleSteps> made; // guarded by mutex
    };
    std::shared_ptr<Prepared> prepared_;
    std::shared_ptr<const StampMask> TakePrepared(const Key& key);
};

} // namespace tintwell
