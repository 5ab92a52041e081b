/*
 * Shrinks an RGBA-style picture of four bytes per pixel by area averaging, and works out the size
 * that fits a given long side. Spans computes the coverage weights once per axis; AreaScaledDown
 * multiplies a column weight by a row weight for each source pixel and sums the products one
 * target row at a time.
 */
#include "engine/io/AreaScaling.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// For each target pixel along one axis, the source pixels it covers and how much of each.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

// The weights of one span add up to about 1. From 5 pixels to 2 the scale is 2.5: target 0 starts
// at source 0 with 0.4, 0.4, 0.2, and target 1 starts at source 2 with 0.2, 0.4, 0.4, so source
// pixel 2 is shared.
std::vector<Span> Spans(int from, int to) {
    std::vector<Span> spans(static_cast<std::size_t>(to));
    const double scale = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double begin = i * scale, end = (i + 1) * scale;
        Span& span = spans[static_cast<std::size_t>(i)];
        span.first = static_cast<int>(std::floor(begin));
        // The bound s < from keeps a rounding error in end from reaching past the last source
        // pixel.
        for (int s = span.first; s < from && s < end; ++s) {
            const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
            span.weights.push_back(static_cast<float>(covered / scale));
        }
    }
    return spans;
}

} // namespace

Image AreaScaledDown(const Image& source, int width, int height) {
    if (width <= 0 || height <= 0 || width > source.Width() || height > source.Height())
        throw std::invalid_argument("a picture only shrinks to a size of at least one pixel");
    const std::vector<Span> columns = Spans(source.Width(), width);
    const std::vector<Span> rows = Spans(source.Height(), height);
    Image result(width, height);
    std::vector<float> line(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(line.begin(), line.end(), 0.0f);
        const Span& row = rows[static_cast<std::size_t>(y)];
        for (std::size_t j = 0; j < row.weights.size(); ++j) {
            const std::uint8_t* in = source.Row(row.first + static_cast<int>(j));
            for (int x = 0; x < width; ++x) {
                const Span& column = columns[static_cast<std::size_t>(x)];
                float* out = &line[static_cast<std::size_t>(x) * 4];
                for (std::size_t i = 0; i < column.weights.size(); ++i) {
                    const std::uint8_t* p =
                        in + static_cast<std::size_t>(column.first + static_cast<int>(i)) * 4;
                    const float w = column.weights[i] * row.weights[j];
                    out[0] += p[0] * w, out[1] += p[1] * w, out[2] += p[2] * w, out[3] += p[3] * w;
                }
            }
        }
        std::uint8_t* out = result.Row(y);
        for (std::size_t i = 0; i < line.size(); ++i)
            out[i] = static_cast<std::uint8_t>(std::clamp(std::lround(line[i]), 0L, 255L));
    }
    return result;
}

// 4000 × 3000 into 1000 has the scale 0.25 and gives 1000 × 750. For 3000 × 1 into 300 the height
// rounds to 0 and is raised to 1.
ImageSize FitLongSide(int width, int height, int longSide) {
    const int longest = std::max(width, height);
    if (longest <= longSide)
        return {width, height};
    const double scale = static_cast<double>(longSide) / longest;
    return {std::max(1, static_cast<int>(std::lround(width * scale))),
            std::max(1, static_cast<int>(std::lround(height * scale)))};
}

} // namespace engine
