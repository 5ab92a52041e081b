#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

struct Rgb8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

// At most `maxColours` colours that stand for `samples` (median cut): the box of colours whose
// widest channel spreads its pixels most is split at its median until there are enough boxes, and
// each box gives the mean of its pixels. Fewer distinct colours than that come back as they are.
std::vector<Rgb8> MedianCutPalette(std::span<const Rgb8> samples, int maxColours);

// The palette entry nearest to a colour (squared RGB distance). Colours are looked up by cells of
// 4 × 4 × 4, each answered once with the entry nearest to the cell's centre, so mapping a frame costs
// a table read per pixel; the answer is at most a cell's half-diagonal worse than the exact one.
class PaletteMatcher {
public:
    explicit PaletteMatcher(std::vector<Rgb8> palette);
    std::uint8_t Nearest(Rgb8 colour);
    const std::vector<Rgb8>& Colours() const { return palette; }

private:
    static constexpr std::uint16_t Unknown = 0xFFFF;
    std::vector<Rgb8> palette;
    std::unique_ptr<std::array<std::uint16_t, 64 * 64 * 64>> cells;
};

} // namespace engine
