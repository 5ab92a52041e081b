/*
 * Builds test pictures in memory: seeded xorshift noise and a gradient computed from each pixel's
 * position, so equal arguments give equal images.
 */
#include "TestImages.h"

namespace engine::test {

Image NoiseImage(int width, int height, std::uint32_t seed) {
    Image image(width, height);
    // The added 1 gives seed 0 the state 1; xorshift could never leave a state of zero.
    std::uint32_t state = seed * 2654435761u + 1u;
    for (std::size_t i = 0; i < image.SizeInBytes(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        image.Data()[i] = static_cast<std::uint8_t>(state >> 24);
    }
    return image;
}

Image GradientImage(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Needs both sides to be at least 2, since width - 1 and height - 1 are divisors.
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x * 255 / (width - 1)),
                            static_cast<std::uint8_t>(y * 255 / (height - 1)),
                            static_cast<std::uint8_t>(128 + (x - y) * 100 / (width + height)), 255});
        }
    }
    return image;
}

} // namespace engine::test
