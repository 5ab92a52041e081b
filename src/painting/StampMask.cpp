/*
 * Resamples a brush's alpha into a mask of 8-bit cells for one diameter and angle, and caches such
 * masks. StampMaskCache::Get looks in turns_, the table by angle for the latest texture and
 * diameter, then in index_ over entries_, then among the masks a worker made for Prepare, and
 * makes the mask itself as a last resort. KeyOf rounds size and angle first, so near requests
 * share a mask. Cache and worker meet in a Prepared, whose mutex guards the finished masks and
 * whose dropped flag stops the work.
 */
#include "painting/StampMask.h"

#include "engine/core/Math.h"
#include "engine/core/WorkerPool.h"
#include "painting/PixelRounding.h"
#include "painting/PixelVectors.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace tintwell {

namespace {

// Vector reads of a row may run this far past the last cell.
constexpr int ReadPastEnd = 32;

// Cells are sampled four of a row at a time, one lane each; every lane does, sample by sample, the
// arithmetic a cell on its own would, so the mask is the same to the bit whichever lane made it.
constexpr int Lanes = 4;

// The brush's alpha at texture coordinates in texels (centres at i + 0.5), bilinear; transparent
// off the brush.
F32x4 SampleAlpha(const BrushAlpha& brush, F32x4 tx, F32x4 ty) {
    // Taking off half a texel makes the floor the left texel and the fraction the right one's
    // weight: tx 3.25 becomes 2.75, so texels 2 and 3 count 0.25 and 0.75.
    const F32x4 sx = tx - 0.5f, sy = ty - 0.5f;
    const I32x4 x0 = FloorToInt(sx), y0 = FloorToInt(sy);
    const F32x4 fx = sx - __builtin_convertvector(x0, F32x4), fy = sy - __builtin_convertvector(y0, F32x4);
    // A pair of texels wholly off the brush reads the zeros of the border instead.
    const I32x4 lowest = I32x4{} - BrushAlpha::Pad;
    const I32x4 right = I32x4{} + brush.Width(), top = I32x4{} + brush.Height();
    // The weights still come from the unclamped position, which does no harm: where clamping moves
    // a pair, both of its texels are zero.
    const I32x4 cx = x0 < lowest ? lowest : (x0 > right ? right : x0);
    const I32x4 cy = y0 < lowest ? lowest : (y0 > top ? top : y0);
    const int stride = brush.Stride();
    const I32x4 at = cy * stride + cx;
    const float* origin = brush.Origin();
    F32x4 a00, a10, a01, a11;
    for (int k = 0; k < Lanes; ++k) {
        const float* texel = origin + at[k];
        a00[k] = texel[0], a10[k] = texel[1];
        a01[k] = texel[stride], a11[k] = texel[stride + 1];
    }
    const F32x4 bottom = a00 * (1.0f - fx) + a10 * fx;
    const F32x4 upper = a01 * (1.0f - fx) + a11 * fx;
    return bottom * (1.0f - fy) + upper * fy;
}

} // namespace

// Diameter 10 gives half_ 6 and side_ 14 when upright, and half_ 9 and side_ 20 when turned. Each
// row's span starts out empty, with first_ past the end and last_ at -1, so the min and max below
// need no special first case.
StampMask::StampMask(const BrushAlpha& brush, float diameter, float degrees)
    : diameter_(diameter),
      // A turned square reaches out to its half diagonal.
      half_(static_cast<int>(std::ceil(diameter * (degrees == 0 ? 0.5f : 0.70711f))) + 1),
      side_(2 * half_ + 2), maxPlaneSide_(degrees == 0 ? MaxPlaneSide : MaxTurnedPlaneSide),
      cells_(static_cast<std::size_t>(side_ * side_ + ReadPastEnd), 0),
      first_(static_cast<std::size_t>(side_), side_), last_(static_cast<std::size_t>(side_), -1) {
    const float width = static_cast<float>(brush.Width()), height = static_cast<float>(brush.Height());
    // A 256-texel brush at diameter 100 has 2.56 texels to a cell and takes 3 samples along that
    // axis; at diameter 20 it has 12.8 and the cap leaves 8, the length of the offset arrays.
    const float texelsPerPixelX = width / diameter;
    const float texelsPerPixelY = height / diameter;
    // Shrinking a large brush averages several samples per cell, so thin stamps do not sparkle.
    const int samplesX = std::clamp(static_cast<int>(std::ceil(texelsPerPixelX)), 1, 8);
    const int samplesY = std::clamp(static_cast<int>(std::ceil(texelsPerPixelY)), 1, 8);
    const float weight = 1.0f / static_cast<float>(samplesX * samplesY);
    // Samples sit in the middle of equal parts of the cell: two of them lie at 0.25 and 0.75.
    std::array<float, 8> offsetX{}, offsetY{};
    for (int k = 0; k < samplesX; ++k)
        offsetX[static_cast<std::size_t>(k)] = (static_cast<float>(k) + 0.5f) / static_cast<float>(samplesX);
    for (int k = 0; k < samplesY; ++k)
        offsetY[static_cast<std::size_t>(k)] = (static_cast<float>(k) + 0.5f) / static_cast<float>(samplesY);
    // The cell's offset from the centre turned back onto the brush, as a turned stamp reads it.
    const float c = std::cos(degrees * engine::Deg2Rad), s = std::sin(degrees * engine::Deg2Rad);
    // An offset of minus half the diameter maps to 0, the centre to half the side and plus half
    // the diameter to the full side. The offset is generic because both single floats and whole
    // lanes come through here.
    auto toTexture = [&](auto offset, float side) { return (offset / diameter + 0.5f) * side; };
    // Whether the samples of cells i..iEnd - 1 of row j all read transparent texels: the texels of
    // the cells' turned rectangle, with a texel to spare for rounding.
    auto clearCells = [&](int i, int iEnd, int j) {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Bit 0 of corner picks the x end and bit 1 the y end. The box around the four turned
        // corners holds the whole turned rectangle, so it may take in more texels than are
        // sampled, never fewer.
        for (int corner = 0; corner < 4; ++corner) {
            const float px = static_cast<float>((corner & 1 ? iEnd : i) - half_);
            const float py = static_cast<float>((corner & 2 ? j + 1 : j) - half_);
            const float tx = toTexture(c * px + s * py, width), ty = toTexture(-s * px + c * py, height);
            x0 = corner == 0 ? tx : std::min(x0, tx), x1 = corner == 0 ? tx : std::max(x1, tx);
            y0 = corner == 0 ? ty : std::min(y0, ty), y1 = corner == 0 ? ty : std::max(y1, ty);
        }
        // The half texel is the one SampleAlpha takes off, and the upper ends reach past the right
        // and upper neighbours it blends in.
        return brush.ClearIn(FloorToInt(x0 - 0.5f) - 1, FloorToInt(y0 - 0.5f) - 1, FloorToInt(x1 - 0.5f) + 2,
                             FloorToInt(y1 - 0.5f) + 2);
    };
    // An inverted box: maxX still at -1 after the loops means that no cell was set.
    int minX = side_, minY = side_, maxX = -1, maxY = -1;
    const int cellsPerRow = 2 * half_;
    for (int j = 0; j < cellsPerRow; ++j)
        for (int i = 0; i < cellsPerRow; i += Lanes) {
            // The count per row is even but need not divide by four: with half_ 5 there are 10
            // cells, and the last group keeps two lanes of the four it computes.
            const int lanes = std::min(Lanes, cellsPerRow - i);
            // Skipped cells keep the zero they were created with, which is what sampling would
            // have given.
            if (clearCells(i, i + lanes, j))
                continue;
            const F32x4 cellX = F32x4{0, 1, 2, 3} + static_cast<float>(i - half_);
            F32x4 sum{};
            for (int sj = 0; sj < samplesY; ++sj) {
                const float py = static_cast<float>(j - half_) + offsetY[static_cast<std::size_t>(sj)];
                const float sy = s * py, cy = c * py;
                for (int si = 0; si < samplesX; ++si) {
                    const F32x4 px = cellX + offsetX[static_cast<std::size_t>(si)];
                    const F32x4 ox = c * px + sy, oy = -s * px + cy;
                    sum += SampleAlpha(brush, toTexture(ox, width), toTexture(oy, height));
                }
            }
            for (int k = 0; k < lanes; ++k) {
                // The sum is averaged and clamped before the narrowing, so the cast cannot wrap. A
                // cell that rounds to 0 counts as empty and widens neither its row's span nor the
                // bounds.
                const auto value =
                    static_cast<std::uint8_t>(RoundToInt(std::clamp(sum[k] * weight, 0.0f, 255.0f)));
                if (value == 0)
                    continue;
                // Shifted by one, so that the cells fill 1 to side_ - 2 and an empty border one
                // cell wide is left on each side.
                const int px = i + k + 1, py = j + 1;
                cells_[static_cast<std::size_t>(py * side_ + px)] = value;
                first_[static_cast<std::size_t>(py)] = std::min(first_[static_cast<std::size_t>(py)], px);
                last_[static_cast<std::size_t>(py)] = std::max(last_[static_cast<std::size_t>(py)], px);
                minX = std::min(minX, px), maxX = std::max(maxX, px);
                minY = std::min(minY, py), maxY = std::max(maxY, py);
            }
        }
    bounds_ = maxX < 0 ? engine::RectInt{} : engine::RectInt{minX, minY, maxX - minX + 1, maxY - minY + 1};
    // Each row's span is widened to take in the row after it: 3..5 followed by 2..4 becomes 2..5.
    // Going upwards, row y + 1 is still unwidened when it is read, so the widening reaches one row
    // and no further.
    for (std::size_t y = 0; y + 1 < first_.size(); ++y) {
        first_[y] = std::min(first_[y], first_[y + 1]);
        last_[y] = std::max(last_[y], last_[y + 1]);
    }
}

// Null means that no plane for these weights is kept, and the caller has to make one with
// NewPlane. The bit cast compiles only while Weights is exactly eight bytes.
const std::uint16_t* StampMask::KeptPlane(const Weights& weights) const {
    // Compared as one word: this runs at every stamp.
    const auto key = std::bit_cast<std::uint64_t>(weights);
    for (const Plane& plane : planes_)
        if (std::bit_cast<std::uint64_t>(plane.weights) == key)
            return plane.values.data();
    return nullptr;
}

// Adds a zeroed plane for the caller to fill, without looking for one of the same weights. When
// full, the plane made first goes, however recently it was used, and pointers to its values go
// with it.
std::uint16_t* StampMask::NewPlane(const Weights& weights) const {
    if (planes_.size() >= MaxPlanes)
        planes_.erase(planes_.begin());
    const int stride = PlaneStride();
    Plane& plane = planes_.emplace_back(
        Plane{weights, std::vector<std::uint16_t>(static_cast<std::size_t>(stride * (side_ - 1) + 8))});
    return plane.values.data();
}

std::size_t StampMaskCache::KeyHash::operator()(const Key& key) const {
    const std::uint64_t h = key.textureId * 0x9E3779B97F4A7C15ull ^
                            std::uint64_t{std::bit_cast<std::uint32_t>(key.diameter)} << 8 ^
                            static_cast<std::uint64_t>(key.angleStep);
    // Folds the high bits into the low ones, so that a table picking buckets by the low bits still
    // feels the whole key.
    return static_cast<std::size_t>(h ^ (h >> 29));
}

// The worker shares ownership of the Prepared, so it may outlive the cache; the flag makes it stop
// before its next mask.
StampMaskCache::~StampMaskCache() {
    if (prepared_)
        prepared_->dropped = true;
}

StampMaskCache::Key StampMaskCache::KeyOf(const engine::TextureBase& brush, float diameter, float degrees) {
    // Sizes a hair apart look the same; one mask serves them all.
    const float quantised = std::clamp(RoundHalfAway(diameter * 8) / 8, 1.0f / 8, StampMask::MaxDiameter);
    // The remainder of a negative number is negative in C++, hence the second round: -1 turns into
    // AngleSteps - 1, while a full 360 degrees comes back to 0.
    const int turns = RoundToInt(degrees / 360.0f * AngleSteps);
    return {brush.Id(), quantised, ((turns % AngleSteps) + AngleSteps) % AngleSteps};
}

// The reference is to a slot of turns_, which a later call may clear or refill; copy the pointer
// to hold on to the mask.
const std::shared_ptr<const StampMask>& StampMaskCache::Get(const engine::TextureBase& brush, float diameter,
                                                            float degrees) {
    const Key key = KeyOf(brush, diameter, degrees);
    // The quick way for a stroke in progress: no hashing, and the entry is not moved to the front
    // of the list.
    if (key.textureId == turnsTexture_ && key.diameter == turnsDiameter_ && turns_[key.angleStep])
        return turns_[key.angleStep];
    if (const auto found = index_.find(key); found != index_.end()) {
        // Splicing moves the list node itself, so the iterator held in index_ stays good.
        entries_.splice(entries_.begin(), entries_, found->second);
        return Remember(key, found->second->mask);
    }
    if (auto made = TakePrepared(key))
        return Keep(key, std::move(made));
    // Built from the key's rounded size and angle, not from the arguments, so the mask does not
    // depend on which request came first.
    return Keep(key,
                std::make_shared<const StampMask>(*AlphaOf(brush), key.diameter,
                                                  static_cast<float>(key.angleStep) * 360.0f / AngleSteps));
}

const std::shared_ptr<const StampMask>& StampMaskCache::Keep(const Key& key,
                                                             std::shared_ptr<const StampMask> mask) {
    cells_ += static_cast<std::size_t>(mask->Side()) * static_cast<std::size_t>(mask->Side());
    entries_.push_front({key, std::move(mask)});
    index_[key] = entries_.begin();
    // The newest entry stays even if it alone exceeds MaxCells, since the returned mask must be in
    // the list.
    while (entries_.size() > 1 && (entries_.size() > Capacity || cells_ > MaxCells)) {
        const Entry& last = entries_.back();
        cells_ -= static_cast<std::size_t>(last.mask->Side()) * static_cast<std::size_t>(last.mask->Side());
        // The table shares ownership, so a slot left set would keep the mask's memory after its
        // cells were taken off the count.
        if (last.key.textureId == turnsTexture_ && last.key.diameter == turnsDiameter_)
            turns_[last.key.angleStep] = nullptr;
        // The index goes first because last refers into the entry that is popped next.
        index_.erase(last.key);
        entries_.pop_back();
    }
    return Remember(key, entries_.front().mask);
}

std::shared_ptr<const StampMask> StampMaskCache::TakePrepared(const Key& key) {
    // These two fields are read without the lock: they are set before the work is submitted and
    // not changed afterwards.
    if (!prepared_ || prepared_->textureId != key.textureId || prepared_->diameter != key.diameter)
        return nullptr;
    const std::lock_guard lock(prepared_->mutex);
    // The mask is moved out, so from here on the cache's own entry keeps it and its eviction can
    // free it.
    return std::exchange(prepared_->made[static_cast<std::size_t>(key.angleStep)], nullptr);
}

// True when Get would not have to build the mask itself. Neither the order of the entries nor the
// prepared masks change.
bool StampMaskCache::Ready(const engine::TextureBase& brush, float diameter, float degrees) const {
    const Key key = KeyOf(brush, diameter, degrees);
    if (index_.contains(key))
        return true;
    if (!prepared_ || prepared_->textureId != key.textureId || prepared_->diameter != key.diameter)
        return false;
    const std::lock_guard lock(prepared_->mutex);
    return prepared_->made[static_cast<std::size_t>(key.angleStep)] != nullptr;
}

void StampMaskCache::Prepare(const engine::TextureBase& brush, float diameter, float degrees,
                             float degreesPerStamp, engine::WorkerPool& workers) {
    const Key first = KeyOf(brush, diameter, degrees);
    // Work for the same texture and size is left running, even when the angle or the step differs.
    if (prepared_ && prepared_->textureId == first.textureId && prepared_->diameter == first.diameter)
        return;
    // The steps a stroke meets, in order; a turning brush meets them all in the end.
    std::vector<int> steps;
    std::array<bool, AngleSteps> listed{};
    auto list = [&](int step) {
        if (listed[static_cast<std::size_t>(step)] ||
            index_.contains({first.textureId, first.diameter, step}))
            return;
        listed[static_cast<std::size_t>(step)] = true;
        steps.push_back(step);
    };
    list(first.angleStep);
    if (degreesPerStamp != 0) {
        float turned = degrees;
        // Walks the turns by repeated addition, as a stroke does: 90 degrees a stamp from 0 lists
        // the steps for 0, 90, 180 and 270 first, and the loop after it adds the rest.
        for (int stamp = 0; stamp < 4 * AngleSteps; ++stamp)
            list(KeyOf(brush, diameter, turned += degreesPerStamp).angleStep);
        for (int step = 0; step < AngleSteps; ++step)
            list(step);
    }
    // The earlier work is called off even when nothing new is needed; its worker still finishes
    // the mask in hand.
    if (prepared_)
        prepared_->dropped = true;
    prepared_ = nullptr;
    if (steps.empty())
        return;
    auto prepared = std::make_shared<Prepared>();
    prepared->textureId = first.textureId;
    prepared->diameter = first.diameter;
    prepared_ = prepared;
    // The task holds its own shares of the Prepared and the alpha. AlphaOf runs here on the
    // calling thread, so the worker does not touch alphas_.
    workers.Submit([prepared, alpha = AlphaOf(brush), steps = std::move(steps)] {
        for (const int step : steps) {
            if (prepared->dropped)
                return;
            auto mask = std::make_shared<const StampMask>(*alpha, prepared->diameter,
                                                          static_cast<float>(step) * 360.0f / AngleSteps);
            // Taken after the mask is built, so Get and Ready wait for no more than a pointer
            // being stored.
            const std::lock_guard lock(prepared->mutex);
            prepared->made[static_cast<std::size_t>(step)] = std::move(mask);
        }
    });
}

const std::shared_ptr<const BrushAlpha>& StampMaskCache::AlphaOf(const engine::TextureBase& brush) {
    const auto found = std::find_if(alphas_.begin(), alphas_.end(),
                                    [&](const auto& alpha) { return alpha->TextureId() == brush.Id(); });
    // Keeps the latest used in front and the others in order: A B C with C found becomes C A B. A
    // full list loses its last, the one unused for longest.
    if (found != alphas_.end())
        std::rotate(alphas_.begin(), found, found + 1);
    else {
        if (alphas_.size() >= MaxBrushes)
            alphas_.pop_back();
        alphas_.insert(alphas_.begin(), std::make_shared<const BrushAlpha>(brush));
    }
    return alphas_.front();
}

const std::shared_ptr<const StampMask>&
StampMaskCache::Remember(const Key& key, const std::shared_ptr<const StampMask>& mask) {
    // The table serves one texture and diameter at a time. A change of either empties it, while
    // the masks themselves stay in entries_.
    if (key.textureId != turnsTexture_ || key.diameter != turnsDiameter_) {
        turns_.fill(nullptr);
        turnsTexture_ = key.textureId;
        turnsDiameter_ = key.diameter;
    }
    return turns_[key.angleStep] = mask;
}

} // namespace tintwell
