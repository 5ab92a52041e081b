/*
 * Reduces sampled colours to a small palette and maps colours to its entries. MedianCutPalette
 * copies the samples and reorders that copy in place; each box is a range of it, measured by
 * Measure, split while there is something to gain, and averaged by Mean at the end. PaletteMatcher
 * is independent of that step: it takes a finished palette and fills its table of answers lazily,
 * one cell at a time.
 */
#include "engine/io/Palette.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <tuple>

namespace engine {

namespace {

struct Box {
    std::size_t begin = 0, end = 0;
    int channel = 0;     // the widest one
    double priority = 0; // how much splitting it helps: pixels times the widest channel's variance
};

std::uint8_t Channel(Rgb8 c, int channel) {
    return channel == 0 ? c.r : channel == 1 ? c.g : c.b;
}

Box Measure(std::span<const Rgb8> pixels, std::size_t begin, std::size_t end) {
    Box box{begin, end, 0, 0};
    // A single pixel has no spread, so its priority stays 0 and it is not split.
    if (end - begin < 2)
        return box;
    for (int channel = 0; channel < 3; ++channel) {
        double sum = 0, squares = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const double v = Channel(pixels[i], channel);
            sum += v;
            squares += v * v;
        }
        const double n = static_cast<double>(end - begin);
        // For the values 0 and 10 the sum is 10 and the squares add up to 100, so the spread is
        // 100 - 100 / 2 = 50: two pixels times a variance of 25.
        const double spread = squares - sum * sum / n; // n times the variance
        if (spread > box.priority)
            box.priority = spread, box.channel = channel;
    }
    return box;
}

Rgb8 Mean(std::span<const Rgb8> pixels) {
    double r = 0, g = 0, b = 0;
    for (Rgb8 c : pixels)
        r += c.r, g += c.g, b += c.b;
    const double n = static_cast<double>(pixels.size());
    // Adding 0.5 before the cast truncates rounds to nearest: a mean of 10.5 gives 11, and 255
    // stays 255.
    return {static_cast<std::uint8_t>(r / n + 0.5), static_cast<std::uint8_t>(g / n + 0.5),
            static_cast<std::uint8_t>(b / n + 0.5)};
}

} // namespace

std::vector<Rgb8> MedianCutPalette(std::span<const Rgb8> samples, int maxColours) {
    if (maxColours < 1)
        throw std::invalid_argument("a palette needs room for at least one colour");
    std::set<std::tuple<int, int, int>> distinct;
    for (Rgb8 c : samples) {
        distinct.emplace(c.r, c.g, c.b);
        // One colour too many already rules out the exact answer, so the set stays small however
        // many samples there are.
        if (distinct.size() > static_cast<std::size_t>(maxColours))
            break;
    }
    // The set is sorted, so an exact palette comes out ordered by red, green, then blue. No
    // samples give an empty palette, which PaletteMatcher refuses.
    if (distinct.size() <= static_cast<std::size_t>(maxColours)) {
        std::vector<Rgb8> exact;
        for (const auto& [r, g, b] : distinct)
            exact.push_back(
                {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
        return exact;
    }
    std::vector<Rgb8> pixels(samples.begin(), samples.end());
    std::vector<Box> boxes{Measure(pixels, 0, pixels.size())};
    while (boxes.size() < static_cast<std::size_t>(maxColours)) {
        const auto widest = std::max_element(
            boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.priority < b.priority; });
        // No box has any spread left, so the palette may end up smaller than `maxColours`.
        if (widest->priority <= 0)
            break;
        // A copy, because `*widest` is overwritten below while the old end is still needed for the
        // second half.
        const Box box = *widest;
        const auto first = pixels.begin() + static_cast<std::ptrdiff_t>(box.begin);
        const auto last = pixels.begin() + static_cast<std::ptrdiff_t>(box.end);
        const auto middle = first + (last - first) / 2;
        const auto below = [channel = box.channel](Rgb8 a, Rgb8 b) {
            return Channel(a, channel) < Channel(b, channel);
        };
        std::nth_element(first, middle, last, below);
        const Rgb8 median = *middle;
        // Equal values stay on one side, so that a colour is never split across two boxes.
        const auto split = std::partition(first, last, [&](Rgb8 c) { return below(c, median); });
        // When the median is also the smallest value, nothing lies below it and the first
        // partition leaves the left side empty. The pixels equal to it then go left instead: 5, 5,
        // 5, 9 has median 5 and is cut after the third pixel.
        const auto cut =
            split == first ? std::partition(first, last, [&](Rgb8 c) { return !below(median, c); }) : split;
        const std::size_t at = box.begin + static_cast<std::size_t>(cut - first);
        *widest = Measure(pixels, box.begin, at);
        // This may reallocate `boxes` and invalidate `widest`, so it has to come after the
        // assignment through it.
        boxes.push_back(Measure(pixels, at, box.end));
    }
    std::vector<Rgb8> palette;
    for (const Box& box : boxes)
        palette.push_back(Mean(std::span(pixels).subspan(box.begin, box.end - box.begin)));
    return palette;
}

PaletteMatcher::PaletteMatcher(std::vector<Rgb8> colours)
    : palette(std::move(colours)), cells(std::make_unique<std::array<std::uint16_t, 64 * 64 * 64>>()) {
    if (palette.empty() || palette.size() > 256)
        throw std::invalid_argument("a palette has 1 to 256 colours");
    // The array starts zeroed, and 0 is a real palette index, so the cells need a marker that no
    // index up to 255 can equal.
    cells->fill(Unknown);
}

std::uint8_t PaletteMatcher::Nearest(Rgb8 colour) {
    // Six bits of each channel make an 18-bit index: (200, 100, 50) gives 50, 25 and 12, which is
    // cell 50 * 4096 + 25 * 64 + 12 = 206412.
    const std::size_t cell = (static_cast<std::size_t>(colour.r >> 2) << 12) |
                             (static_cast<std::size_t>(colour.g >> 2) << 6) | (colour.b >> 2);
    std::uint16_t& known = (*cells)[cell];
    if (known != Unknown)
        return static_cast<std::uint8_t>(known);
    // Measuring from the cell's centre, here (202, 102, 50), makes the answer independent of which
    // colour of the cell is asked for first.
    const int r = (colour.r & ~3) + 2, g = (colour.g & ~3) + 2, b = (colour.b & ~3) + 2;
    int best = 0, bestDistance = 1 << 30;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = palette[i].r - r, dg = palette[i].g - g, db = palette[i].b - b;
        const int distance = dr * dr + dg * dg + db * db;
        // The strict comparison gives a tie to the lower index.
        if (distance < bestDistance)
            bestDistance = distance, best = static_cast<int>(i);
    }
    known = static_cast<std::uint16_t>(best);
    return static_cast<std::uint8_t>(best);
}

} // namespace engine
