// PNG and JPEG speed on a realistic paint layer. The PNG encoder is compared with libpng at its
// default settings and with plain libpng at our own settings, written directly here, on the same
// image in the same run: time and bytes against both.
#include "LibpngDefaults.h"
#include "engine/io/Image.h"
#include "engine/io/JpegCodec.h"
#include "engine/io/PngCodec.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using engine::Image;
using engine::Rgba8;
using Clock = std::chrono::steady_clock;

constexpr int layerSide = 2048;
constexpr double pi = 3.14159265358979323846;

// One round dab, blended over the image: hard dabs have an anti-aliased edge, soft ones fade out.
void Dab(Image& image, double cx, double cy, double radius, Rgba8 colour, bool soft) {
    const int x0 = std::max(0, static_cast<int>(cx - radius - 1));
    const int x1 = std::min(image.Width() - 1, static_cast<int>(cx + radius + 1));
    const int y0 = std::max(0, static_cast<int>(cy - radius - 1));
    const int y1 = std::min(image.Height() - 1, static_cast<int>(cy + radius + 1));
    for (int y = y0; y <= y1; ++y) {
        std::uint8_t* row = image.Row(y);
        for (int x = x0; x <= x1; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            const double coverage =
                soft ? std::pow(std::max(0.0, 1.0 - d / radius), 2.0) : std::clamp(radius - d, 0.0, 1.0);
            const double alpha = coverage * colour.a / 255.0;
            if (alpha <= 0) {
                continue;
            }
            std::uint8_t* p = row + x * 4;
            p[0] = static_cast<std::uint8_t>(std::lround(p[0] + (colour.r - p[0]) * alpha));
            p[1] = static_cast<std::uint8_t>(std::lround(p[1] + (colour.g - p[1]) * alpha));
            p[2] = static_cast<std::uint8_t>(std::lround(p[2] + (colour.b - p[2]) * alpha));
        }
    }
}

template <typename Path>
void Stroke(Image& image, Path path, double length, double radius, Rgba8 colour, bool soft) {
    const double spacing = std::max(1.0, radius / 4);
    for (double s = 0; s <= length; s += spacing) {
        const auto [x, y] = path(s / length);
        Dab(image, x, y, radius, colour, soft);
    }
}

// A white page with a black outline drawing and a few large flat and soft colour strokes, the
// kind of layer a child leaves behind. Deterministic: only arithmetic, no random source.
Image PaintedLayer() {
    Image layer(layerSide, layerSide, {255, 255, 255, 255});
    const double c = layerSide / 2.0;
    auto circle = [c](double r, double ox, double oy) {
        return [=](double t) {
            return std::pair{c + ox + r * std::cos(2 * pi * t), c + oy + r * std::sin(2 * pi * t)};
        };
    };
    auto wave = [](double y, double amplitude) {
        return [=](double t) {
            return std::pair{100 + t * (layerSide - 200), y + amplitude * std::sin(6 * pi * t)};
        };
    };
    Stroke(layer, circle(520, 0, 80), 3300, 70, {250, 200, 40, 255}, false);
    Stroke(layer, wave(380, 120), 2600, 90, {60, 150, 230, 255}, false);
    Stroke(layer, wave(1750, 60), 2300, 110, {230, 80, 120, 200}, true);
    Stroke(layer, circle(260, -420, -520), 1700, 80, {90, 200, 90, 255}, true);
    for (const auto& outline : {circle(600, 0, 80), circle(300, -420, -520), circle(140, 350, 300)}) {
        Stroke(layer, outline, 4000, 4, {0, 0, 0, 255}, false);
    }
    Stroke(layer, wave(1000, 200), 2400, 4, {0, 0, 0, 255}, false);
    Stroke(layer, wave(1500, 40), 2000, 3, {0, 0, 0, 255}, false);
    return layer;
}

const Image& Layer() {
    static const Image layer = PaintedLayer();
    return layer;
}

using bench::EncodeWithLibpngDefaults;

struct Reference {
    double secondsPerEncode = 0;
    std::size_t bytes = 0;
};

// The one libpng-default measurement that every ratio of this run divides by: the reference
// benchmark's own, or measured here when a filter left that benchmark out.
Reference& SharedReference() {
    static Reference reference;
    return reference;
}

const Reference& LibpngDefaultReference() {
    Reference& reference = SharedReference();
    if (reference.secondsPerEncode == 0) {
        constexpr int runs = 5;
        const Image& layer = Layer();
        const auto start = Clock::now();
        for (int i = 0; i < runs; ++i) {
            reference.bytes = EncodeWithLibpngDefaults(layer).size();
        }
        reference.secondsPerEncode = std::chrono::duration<double>(Clock::now() - start).count() / runs;
    }
    return reference;
}

double SecondsPerIteration(Clock::time_point start, const benchmark::State& state) {
    return std::chrono::duration<double>(Clock::now() - start).count() /
           static_cast<double>(state.iterations());
}

void BM_PngEncodeLibpngDefault(benchmark::State& state) {
    const Image& layer = Layer();
    std::size_t bytes = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        bytes = EncodeWithLibpngDefaults(layer).size();
        benchmark::DoNotOptimize(bytes);
    }
    // The library calls this several times while it settles the iteration count; the last call is
    // the one it reports, so it is the one the ratios use.
    SharedReference() = {SecondsPerIteration(start, state), bytes};
    state.counters["bytes"] = static_cast<double>(bytes);
}

// Plain libpng at our settings, timed just before ours so that both see the same machine.
Reference LibpngAtOurSettings() {
    constexpr int runs = 5;
    Reference reference;
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i)
        reference.bytes = bench::EncodeWithLibpngAtOurSettings(Layer()).size();
    reference.secondsPerEncode = std::chrono::duration<double>(Clock::now() - start).count() / runs;
    return reference;
}

void BM_PngEncode(benchmark::State& state) {
    const Reference& reference = LibpngDefaultReference();
    const Reference ourSettings = LibpngAtOurSettings();
    const Image& layer = Layer();
    std::size_t bytes = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        bytes = engine::EncodePng(layer).size();
        benchmark::DoNotOptimize(bytes);
    }
    const double seconds = SecondsPerIteration(start, state);
    state.counters["png_vs_libpng_default"] = seconds / reference.secondsPerEncode;
    state.counters["png_vs_libpng_our_settings"] = seconds / ourSettings.secondsPerEncode;
    state.counters["bytes_vs_libpng_our_settings"] =
        static_cast<double>(bytes) / static_cast<double>(ourSettings.bytes);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes_vs_libpng_default"] =
        static_cast<double>(bytes) / static_cast<double>(reference.bytes);
}

void BM_PngDecode(benchmark::State& state) {
    const std::vector<std::uint8_t> png = engine::EncodePng(Layer());
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::DecodePng(png).Data());
    }
    state.counters["bytes"] = static_cast<double>(png.size());
}

constexpr int thumbnailQuality = 75;

void BM_JpegEncode(benchmark::State& state) {
    const Image& layer = Layer();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = engine::EncodeJpeg(layer, thumbnailQuality).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_JpegDecode(benchmark::State& state) {
    const std::vector<std::uint8_t> jpeg = engine::EncodeJpeg(Layer(), thumbnailQuality);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::DecodeJpeg(jpeg).Data());
    }
    state.counters["bytes"] = static_cast<double>(jpeg.size());
}

} // namespace

// Several iterations even at a second each, since every ratio divides by this one number.
BENCHMARK(BM_PngEncodeLibpngDefault)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_PngEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegDecode)->Unit(benchmark::kMillisecond);
