#pragma once

#include "engine/core/Scene.h"
#include "engine/gfx/Renderer.h"
#include "engine/io/Image.h"

#include <gtest/gtest.h>

namespace engine::test {

// Runs one frame through the renderer and returns what it drew.
inline Image Shot(Scene& scene, Renderer& renderer) {
    renderer.CaptureNextFrame();
    scene.RunFrame(0);
    std::optional<Image> frame = renderer.TakeCapture();
    EXPECT_TRUE(frame);
    return frame ? *frame : Image();
}

// Pixel (x, y) from the bottom-left is the colour within a small tolerance.
inline ::testing::AssertionResult PixelNear(const Image& image, int x, int y, Rgba8 want, int tolerance = 3) {
    const Rgba8 got = image.GetPixel(x, y);
    auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << int(got.r) << ", " << int(got.g) << ", "
           << int(got.b) << "), want (" << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
}

constexpr Rgba8 Red{255, 0, 0, 255};
constexpr Rgba8 Green{0, 255, 0, 255};
constexpr Rgba8 Blue{0, 0, 255, 255};
constexpr Rgba8 Black{0, 0, 0, 255};

} // namespace engine::test
