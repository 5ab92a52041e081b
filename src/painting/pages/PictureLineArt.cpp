#include "painting/pages/PictureLineArt.h"

#include "painting/pages/ConnectedAreas.h"
#include "painting/pages/PageBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tintwell {

namespace {

// Darkness of each pixel, resampled to `width` x `height`: area averages when shrinking (each target
// pixel takes the mean of the source pixels it covers), bilinear when growing.
std::vector<float> Resample(const LineArt& source, int width, int height) {
    std::vector<float> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const float sx = static_cast<float>(source.width) / static_cast<float>(width);
    const float sy = static_cast<float>(source.height) / static_cast<float>(height);
    const auto at = [&](int x, int y) {
        return static_cast<float>(source.ink[static_cast<std::size_t>(y) * source.width + x]);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float value = 0;
            if (sx >= 1 && sy >= 1) {
                const int x0 = static_cast<int>(static_cast<float>(x) * sx);
                const int y0 = static_cast<int>(static_cast<float>(y) * sy);
                const int x1 = std::max(x0 + 1, std::min(source.width, static_cast<int>((x + 1) * sx)));
                const int y1 = std::max(y0 + 1, std::min(source.height, static_cast<int>((y + 1) * sy)));
                for (int v = y0; v < y1; ++v)
                    for (int u = x0; u < x1; ++u)
                        value += at(u, v);
                value /= static_cast<float>((x1 - x0) * (y1 - y0));
            } else {
                const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, source.width - 1.0f);
                const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, source.height - 1.0f);
                const int u = static_cast<int>(fx), v = static_cast<int>(fy);
                const int u1 = std::min(u + 1, source.width - 1), v1 = std::min(v + 1, source.height - 1);
                const float tx = fx - u, ty = fy - v;
                value = (at(u, v) * (1 - tx) + at(u1, v) * tx) * (1 - ty) +
                        (at(u, v1) * (1 - tx) + at(u1, v1) * tx) * ty;
            }
            out[static_cast<std::size_t>(y) * width + x] = value;
        }
    return out;
}

// Sums over any window in constant time.
class Integral {
public:
    Integral(const std::vector<float>& values, int width, int height, bool squared)
        : width(width), sums(static_cast<std::size_t>(width + 1) * (height + 1)) {
        for (int y = 0; y < height; ++y) {
            double row = 0;
            for (int x = 0; x < width; ++x) {
                const double v = values[static_cast<std::size_t>(y) * width + x];
                row += squared ? v * v : v;
                sums[Index(x + 1, y + 1)] = sums[Index(x + 1, y)] + row;
            }
        }
    }
    double Sum(int x0, int y0, int x1, int y1) const { // [x0, x1) x [y0, y1)
        return sums[Index(x1, y1)] - sums[Index(x0, y1)] - sums[Index(x1, y0)] + sums[Index(x0, y0)];
    }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * (width + 1) + x; }
    int width;
    std::vector<double> sums;
};

// Sauvola's threshold on brightness: a pixel is ink when it is darker than
// mean * (1 + k * (deviation / R - 1)) of its window, so shadows and tinted paper, which are
// smooth, stay paper while lines, which stand out from what is round them, become ink.
std::vector<std::uint8_t> Threshold(const std::vector<float>& darkness, int width, int height) {
    constexpr double K = 0.25, R = 128;
    constexpr float SolidInk = 60;
    std::vector<float> brightness(darkness.size());
    std::transform(darkness.begin(), darkness.end(), brightness.begin(), [](float d) { return 255 - d; });
    const Integral sum(brightness, width, height, false), squares(brightness, width, height, true);
    const int radius = std::max(7, std::min(width, height) / 40);
    std::vector<std::uint8_t> ink(brightness.size());
    for (int y = 0; y < height; ++y) {
        const int y0 = std::max(0, y - radius), y1 = std::min(height, y + radius + 1);
        for (int x = 0; x < width; ++x) {
            const int x0 = std::max(0, x - radius), x1 = std::min(width, x + radius + 1);
            const double n = static_cast<double>((x1 - x0) * (y1 - y0));
            const double mean = sum.Sum(x0, y0, x1, y1) / n;
            const double deviation = std::sqrt(std::max(0.0, squares.Sum(x0, y0, x1, y1) / n - mean * mean));
            const double threshold = mean * (1 + K * (deviation / R - 1));
            // Inside a wide solid shape the window sees no contrast; darkness alone decides there.
            const float b = brightness[static_cast<std::size_t>(y) * width + x];
            ink[static_cast<std::size_t>(y) * width + x] = b < threshold || b < SolidInk ? 255 : 0;
        }
    }
    return ink;
}

// Paper grain, dust and sensor noise leave small isolated dots that are no line of the drawing.
void Despeckle(std::vector<std::uint8_t>& ink, int width, int height) {
    const int minArea = std::max(6, width * height / 20000);
    const ConnectedAreas areas = ConnectedAreas::Of(ink, width, height);
    std::vector<int> sizes(static_cast<std::size_t>(areas.count));
    for (const std::int32_t a : areas.area)
        if (a >= 0)
            ++sizes[static_cast<std::size_t>(a)];
    for (std::size_t i = 0; i < ink.size(); ++i)
        if (areas.area[i] >= 0 && sizes[static_cast<std::size_t>(areas.area[i])] < minArea)
            ink[i] = 0;
}

} // namespace

LineArt PictureLineArt(const engine::Image& picture, int longSide) {
    if (picture.IsEmpty() || longSide <= 0)
        throw PageBuildError("the picture is empty");
    const LineArt source = LineArt::FromImage(picture);
    const float scale =
        static_cast<float>(longSide) / static_cast<float>(std::max(source.width, source.height));
    const int width = std::max(1, static_cast<int>(std::lround(source.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(source.height * scale)));
    LineArt art{width, height, Threshold(Resample(source, width, height), width, height)};
    Despeckle(art.ink, width, height);
    const auto inked = std::count(art.ink.begin(), art.ink.end(), std::uint8_t{255});
    const double share = static_cast<double>(inked) / static_cast<double>(art.ink.size());
    // A blank sheet has no lines; a dark photo, or one of a scene rather than of a drawing, is all line.
    if (share < 0.002 || share > 0.4)
        throw PageBuildError("the picture has no usable lines");
    return art;
}

engine::Image LineArtImage(const LineArt& art) {
    engine::Image image(art.width, art.height);
    std::uint8_t* px = image.Data();
    for (const std::uint8_t ink : art.ink) {
        px[3] = ink;
        px += 4;
    }
    return image;
}

} // namespace tintwell
