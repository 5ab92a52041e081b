#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine::test {

// Writes PNG files byte by byte (stored deflate blocks, our own CRC), independently of libpng, so
// that the decoder meets files it did not write and files broken on purpose.
struct PngDescription {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int colorType = 6; // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    int bitDepth = 8;
    bool interlaced = false;
    // Samples of the picture, top row first, channels of one pixel together; palette indices for type 3.
    std::vector<std::uint16_t> samples;
    std::vector<std::array<std::uint8_t, 3>> palette;
    // tRNS: alpha per palette entry, or the one transparent grey / RGB value.
    std::vector<std::uint16_t> transparency;
};

int ChannelCount(int colorType);

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
// A chunk: length, type, data and CRC.
std::vector<std::uint8_t> PngChunk(std::string_view type, std::span<const std::uint8_t> data);
std::vector<std::uint8_t> PngSignature();
std::vector<std::uint8_t> IhdrData(std::uint32_t width, std::uint32_t height, int bitDepth, int colorType,
                                   bool interlaced);
std::vector<std::uint8_t> BuildPng(const PngDescription& description);

} // namespace engine::test
