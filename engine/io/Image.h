#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// A CPU image, RGBA with 8 bits a channel, stored as written (no premultiplication, no colour
// space conversion). Rows are stored bottom-up: row 0 is the bottom row of the picture, because the
// engine's texture coordinates have y pointing up. Rows are packed: the stride is Width() * 4.
// Codecs flip to and from the top-down order of the file formats while they read and write.
class Image {
public:
    static constexpr int BytesPerPixel = 4;

    Image() = default;
    // Every pixel starts as transparent black. Throws std::invalid_argument on a negative size.
    Image(int width, int height);
    Image(int width, int height, Rgba8 fill);

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsEmpty() const { return width == 0 || height == 0; }
    std::size_t Stride() const { return static_cast<std::size_t>(width) * BytesPerPixel; }
    std::size_t SizeInBytes() const { return pixels.size(); }

    std::uint8_t* Data() { return pixels.data(); }
    const std::uint8_t* Data() const { return pixels.data(); }
    // Row y counted from the bottom; no bounds check, for kernels that walk whole rows.
    std::uint8_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * Stride(); }
    const std::uint8_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * Stride(); }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Bounds-checked single-pixel access (y from the bottom); throws std::out_of_range.
    Rgba8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 color);
    void Fill(Rgba8 color);
    // Every pixel's alpha is 255 (an empty image counts as opaque).
    bool IsOpaque() const;

    friend bool operator==(const Image&, const Image&) = default;

private:
    std::size_t Offset(int x, int y) const;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

} // namespace engine
