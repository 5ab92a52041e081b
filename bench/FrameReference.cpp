/*
 * Times a software backend clearing the screen and drawing one screen-sized textured quad. The
 * backend, texture and draw list are built once, outside the timed part, and the same list is then
 * rendered again for each sample.
 */
#include "FrameReference.h"

#include "engine/gfx/RenderBackend.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace bench {

namespace {

// Odd, so the median is a single sample: index 10, with ten others on either side.
constexpr int Runs = 21;

} // namespace

std::shared_ptr<engine::Texture> PatternTexture(int w, int h, std::uint8_t tint) {
    engine::Image image(w, h);
    // Colours wrap at 256, so x = 300 gives red 44. Opacity alternates in 16-pixel squares: pixel
    // (20, 5) sums to 1 and gets 255, pixel (20, 20) sums to 2 and gets 160.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), tint,
                            static_cast<std::uint8_t>((x / 16 + y / 16) % 2 ? 255 : 160)});
    return std::make_shared<engine::Texture>(std::move(image));
}

double FullRedrawReferenceSeconds(int width, int height) {
    using Clock = std::chrono::steady_clock;
    auto backend = engine::RenderBackend::CreateSoftware(width, height);
    backend->composeByDamage = false; // the same list each time: a kept frame would draw nothing
    auto texture = PatternTexture(width, height, 90);
    engine::DrawList list;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    list.Begin(texture.get())
        .AddQuad({engine::Vector2{0, 0}, engine::Vector2{w, 0}, engine::Vector2{w, h}, engine::Vector2{0, h}},
                 {engine::Vector2{0, 0}, engine::Vector2{1, 0}, engine::Vector2{1, 1}, engine::Vector2{0, 1}},
                 engine::Color::White());
    // Left untimed, so work done only at the first draw stays out of the samples.
    backend->Render(list, engine::Color::Black());
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        const auto start = Clock::now();
        backend->Render(list, engine::Color::Black());
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + Runs / 2, times.end());
    return times[Runs / 2];
}

} // namespace bench
