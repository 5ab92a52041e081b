#include "painting/StampMask.h"

#include "engine/core/Math.h"
#include "engine/gfx/Tile.h"
#include "engine/io/Image.h"
#include "painting/PixelRounding.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tintwell {

namespace {

// Vector reads of a row may run this far past the last cell.
constexpr int ReadPastEnd = 32;

// Alpha of the brush at texture coordinates in texels (centres at i + 0.5); transparent outside.
float SampleAlpha(const engine::Image& brush, float tx, float ty) {
    const float sx = tx - 0.5f, sy = ty - 0.5f;
    const int x0 = FloorToInt(sx), y0 = FloorToInt(sy);
    const float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
    auto alpha = [&](int x, int y) -> float { return brush.Contains(x, y) ? brush.Row(y)[x * 4 + 3] : 0.0f; };
    const float bottom = alpha(x0, y0) * (1 - fx) + alpha(x0 + 1, y0) * fx;
    const float top = alpha(x0, y0 + 1) * (1 - fx) + alpha(x0 + 1, y0 + 1) * fx;
    return bottom * (1 - fy) + top * fy;
}

engine::Image PixelsOf(const engine::TextureBase& texture) {
    engine::Image image(texture.Width(), texture.Height());
    texture.CopyRegion({0, 0, texture.Width(), texture.Height()}, image.Data(), image.Stride());
    return image;
}

} // namespace

StampMask::StampMask(const engine::TextureBase& brush, float diameter, float degrees)
    : diameter_(diameter),
      // A turned square reaches out to its half diagonal.
      half_(static_cast<int>(std::ceil(diameter * (degrees == 0 ? 0.5f : 0.70711f))) + 1),
      side_(2 * half_ + 2), maxPlaneSide_(degrees == 0 ? MaxPlaneSide : MaxTurnedPlaneSide),
      cells_(static_cast<std::size_t>(side_ * side_ + ReadPastEnd), 0),
      first_(static_cast<std::size_t>(side_), side_), last_(static_cast<std::size_t>(side_), -1) {
    const engine::Image pixels = PixelsOf(brush);
    const float texelsPerPixelX = static_cast<float>(pixels.Width()) / diameter;
    const float texelsPerPixelY = static_cast<float>(pixels.Height()) / diameter;
    // Shrinking a large brush averages several samples per cell, so thin stamps do not sparkle.
    const int samplesX = std::clamp(static_cast<int>(std::ceil(texelsPerPixelX)), 1, 8);
    const int samplesY = std::clamp(static_cast<int>(std::ceil(texelsPerPixelY)), 1, 8);
    const float weight = 1.0f / static_cast<float>(samplesX * samplesY);
    // The cell's offset from the centre turned back onto the brush, as a turned stamp reads it.
    const float c = std::cos(degrees * engine::Deg2Rad), s = std::sin(degrees * engine::Deg2Rad);
    int minX = side_, minY = side_, maxX = -1, maxY = -1;
    for (int j = 0; j < 2 * half_; ++j)
        for (int i = 0; i < 2 * half_; ++i) {
            float sum = 0;
            for (int sj = 0; sj < samplesY; ++sj)
                for (int si = 0; si < samplesX; ++si) {
                    const float px =
                        static_cast<float>(i - half_) + (static_cast<float>(si) + 0.5f) / samplesX;
                    const float py =
                        static_cast<float>(j - half_) + (static_cast<float>(sj) + 0.5f) / samplesY;
                    const float ox = c * px + s * py, oy = -s * px + c * py;
                    sum += SampleAlpha(pixels, (ox / diameter + 0.5f) * static_cast<float>(pixels.Width()),
                                       (oy / diameter + 0.5f) * static_cast<float>(pixels.Height()));
                }
            const auto value = static_cast<std::uint8_t>(RoundToInt(std::clamp(sum * weight, 0.0f, 255.0f)));
            if (value == 0)
                continue;
            const int px = i + 1, py = j + 1;
            cells_[static_cast<std::size_t>(py * side_ + px)] = value;
            first_[static_cast<std::size_t>(py)] = std::min(first_[static_cast<std::size_t>(py)], px);
            last_[static_cast<std::size_t>(py)] = std::max(last_[static_cast<std::size_t>(py)], px);
            minX = std::min(minX, px), maxX = std::max(maxX, px);
            minY = std::min(minY, py), maxY = std::max(maxY, py);
        }
    bounds_ = maxX < 0 ? engine::RectInt{} : engine::RectInt{minX, minY, maxX - minX + 1, maxY - minY + 1};
    for (std::size_t y = 0; y + 1 < first_.size(); ++y) {
        first_[y] = std::min(first_[y], first_[y + 1]);
        last_[y] = std::max(last_[y], last_[y + 1]);
    }
}

const std::uint16_t* StampMask::KeptPlane(const Weights& weights) const {
    // Compared as one word: this runs at every stamp.
    const auto key = std::bit_cast<std::uint64_t>(weights);
    for (const Plane& plane : planes_)
        if (std::bit_cast<std::uint64_t>(plane.weights) == key)
            return plane.values.data();
    return nullptr;
}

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
    return static_cast<std::size_t>(h ^ (h >> 29));
}

const std::shared_ptr<const StampMask>& StampMaskCache::Get(const engine::TextureBase& brush, float diameter,
                                                            float degrees) {
    // Sizes a hair apart look the same; one mask serves them all.
    const float quantised = std::clamp(RoundHalfAway(diameter * 8) / 8, 1.0f / 8, StampMask::MaxDiameter);
    const int turns = RoundToInt(degrees / 360.0f * AngleSteps);
    const Key key{brush.Id(), quantised, ((turns % AngleSteps) + AngleSteps) % AngleSteps};
    if (key.textureId == turnsTexture_ && key.diameter == turnsDiameter_ && turns_[key.angleStep])
        return turns_[key.angleStep];
    if (const auto found = index_.find(key); found != index_.end()) {
        entries_.splice(entries_.begin(), entries_, found->second);
        return Remember(key, found->second->mask);
    }
    auto mask = std::make_shared<const StampMask>(brush, quantised,
                                                  static_cast<float>(key.angleStep) * 360.0f / AngleSteps);
    cells_ += static_cast<std::size_t>(mask->Side()) * static_cast<std::size_t>(mask->Side());
    entries_.push_front({key, std::move(mask)});
    index_[key] = entries_.begin();
    while (entries_.size() > 1 && (entries_.size() > Capacity || cells_ > MaxCells)) {
        const Entry& last = entries_.back();
        cells_ -= static_cast<std::size_t>(last.mask->Side()) * static_cast<std::size_t>(last.mask->Side());
        if (last.key.textureId == turnsTexture_ && last.key.diameter == turnsDiameter_)
            turns_[last.key.angleStep] = nullptr;
        index_.erase(last.key);
        entries_.pop_back();
    }
    return Remember(key, entries_.front().mask);
}

const std::shared_ptr<const StampMask>&
StampMaskCache::Remember(const Key& key, const std::shared_ptr<const StampMask>& mask) {
    if (key.textureId != turnsTexture_ || key.diameter != turnsDiameter_) {
        turns_.fill(nullptr);
        turnsTexture_ = key.textureId;
        turnsDiameter_ = key.diameter;
    }
    return turns_[key.angleStep] = mask;
}

} // namespace tintwell
