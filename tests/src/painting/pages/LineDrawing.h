#pragma once

#include "engine/io/Image.h"

#include <cmath>

namespace tintwell::test {

// Small line drawings for fixtures: black ink in alpha on transparent paper, pixel coordinates as
// the image stores them (y from the bottom).
struct LineDrawing {
    LineDrawing(int width, int height) : image(width, height) {}

    void Ink(int x, int y, std::uint8_t amount = 255) {
        if (image.Contains(x, y))
            image.SetPixel(x, y, {0, 0, 0, amount});
    }
    // A filled bar [x0, x1) × [y0, y1).
    void Bar(int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                Ink(x, y);
    }
    // The outline of [x0, x1) × [y0, y1) drawn `thickness` wide inside it, its top side left open
    // over [gapFrom, gapTo).
    void Box(int x0, int y0, int x1, int y1, int thickness, int gapFrom = 0, int gapTo = 0) {
        Bar(x0, y0, x1, y0 + thickness);
        Bar(x0, y0, x0 + thickness, y1);
        Bar(x1 - thickness, y0, x1, y1);
        Bar(x0, y1 - thickness, gapFrom > x0 ? gapFrom : x0, y1);
        Bar(gapTo > gapFrom ? gapTo : x0, y1 - thickness, x1, y1);
    }
    void Ring(double cx, double cy, double radius, double thickness) {
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                if (std::abs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - radius) <= thickness / 2)
                    Ink(x, y);
    }

    engine::Image image;
};

} // namespace tintwell::test
