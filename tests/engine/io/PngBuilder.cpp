/*
 * Turns a picture description into the bytes of a PNG file. BuildPng writes the signature, IHDR,
 * PLTE and tRNS if they have entries, one IDAT and IEND. The samples first go through AppendRows
 * into one raw buffer, in a single call or once per Adam7 pass; StoredZlib wraps that buffer and
 * PngChunk frames the result. The description is written as given, so a test can get a broken file
 * by describing one or by joining chunks itself.
 */
#include "PngBuilder.h"

#include <algorithm>

namespace engine::test {

namespace {

// Writes the low bytes of value, highest first, and drops the rest: 0x0102 with bytes 2 gives 01
// 02.
void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Both sums stay below 65521, so each fits its 16-bit half of the result. Empty input gives 1.
std::uint32_t Adler32(std::span<const std::uint8_t> bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// A zlib stream of stored (uncompressed) blocks.
std::vector<std::uint8_t> StoredZlib(std::span<const std::uint8_t> raw) {
    std::vector<std::uint8_t> out{0x78, 0x01};
    std::size_t offset = 0;
    // The body runs at least once, so empty input still gets the final block a deflate stream must
    // have.
    do {
        // The length field has 16 bits. 70000 bytes become a block of 65535 and a last one of
        // 4465.
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - offset);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(length));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        // A stored block repeats its length inverted. Both fields are low byte first, unlike the
        // numbers in PNG chunks.
        out.push_back(static_cast<std::uint8_t>(~length));
        out.push_back(static_cast<std::uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                   raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    AppendBigEndian(out, Adler32(raw), 4);
    return out;
}

// Filter type 0 rows of the sub-image (x0 + i*dx, y0 + j*dy), samples packed MSB first.
void AppendRows(std::vector<std::uint8_t>& out, const PngDescription& png, std::uint32_t x0, std::uint32_t y0,
                std::uint32_t dx, std::uint32_t dy) {
    const int channels = ChannelCount(png.colorType);
    for (std::uint32_t y = y0; y < png.height; y += dy) {
        // A pass without columns must not leave filter bytes behind: in a picture 4 wide, the pass
        // starting at x 4 adds nothing.
        if (x0 >= png.width) {
            return;
        }
        out.push_back(0);
        // Starting at 0 for each row makes every row begin on a new byte; unused low bits of its
        // last byte stay 0.
        int bitsUsed = 0;
        for (std::uint32_t x = x0; x < png.width; x += dx) {
            for (int c = 0; c < channels; ++c) {
                const std::uint16_t sample =
                    png.samples[(static_cast<std::size_t>(y) * png.width + x) * channels + c];
                if (png.bitDepth == 16) {
                    AppendBigEndian(out, sample, 2);
                } else if (png.bitDepth == 8) {
                    out.push_back(static_cast<std::uint8_t>(sample));
                } else {
                    if (bitsUsed == 0) {
                        out.push_back(0);
                    }
                    bitsUsed += png.bitDepth;
                    // At depth 4 the first sample is shifted by 4 and the second by 0, then
                    // bitsUsed wraps to 0 and a new byte starts. A sample must fit its bit depth,
                    // or it would spill into its neighbour.
                    out.back() |= static_cast<std::uint8_t>(sample << (8 - bitsUsed));
                    bitsUsed %= 8;
                }
            }
        }
    }
}

} // namespace

int ChannelCount(int colorType) {
    switch (colorType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            // The subtraction gives all ones when the low bit is set and 0 otherwise, so the
            // polynomial is applied without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::vector<std::uint8_t> PngChunk(std::string_view type, std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> chunk;
    AppendBigEndian(chunk, static_cast<std::uint32_t>(data.size()), 4);
    chunk.insert(chunk.end(), type.begin(), type.end());
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The CRC covers type and data but not the length, hence the four bytes skipped.
    AppendBigEndian(chunk, Crc32(std::span(chunk).subspan(4)), 4);
    return chunk;
}

std::vector<std::uint8_t> PngSignature() {
    return {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
}

std::vector<std::uint8_t> IhdrData(std::uint32_t width, std::uint32_t height, int bitDepth, int colorType,
                                   bool interlaced) {
    std::vector<std::uint8_t> data;
    AppendBigEndian(data, width, 4);
    AppendBigEndian(data, height, 4);
    data.push_back(static_cast<std::uint8_t>(bitDepth));
    data.push_back(static_cast<std::uint8_t>(colorType));
    // Compression and filter method; 0 is the one value the standard defines for each.
    data.push_back(0);
    data.push_back(0);
    data.push_back(interlaced ? 1 : 0);
    return data;
}

std::vector<std::uint8_t> BuildPng(const PngDescription& png) {
    std::vector<std::uint8_t> file = PngSignature();
    auto append = [&file](const std::vector<std::uint8_t>& chunk) {
        file.insert(file.end(), chunk.begin(), chunk.end());
    };
    append(PngChunk("IHDR", IhdrData(png.width, png.height, png.bitDepth, png.colorType, png.interlaced)));
    if (!png.palette.empty()) {
        std::vector<std::uint8_t> data;
        for (const auto& entry : png.palette) {
            data.insert(data.end(), entry.begin(), entry.end());
        }
        append(PngChunk("PLTE", data));
    }
    if (!png.transparency.empty()) {
        std::vector<std::uint8_t> data;
        for (std::uint16_t value : png.transparency) {
            // A palette alpha takes one byte, but a grey or RGB value takes two per channel, even
            // at bit depth 8.
            AppendBigEndian(data, value, png.colorType == 3 ? 1 : 2);
        }
        append(PngChunk("tRNS", data));
    }
    std::vector<std::uint8_t> raw;
    if (png.interlaced) {
        // Each pass is x0, y0, dx, dy, in the order AppendRows takes them. The rows of all passes
        // share one zlib stream.
        constexpr std::uint32_t passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& pass : passes) {
            AppendRows(raw, png, pass[0], pass[1], pass[2], pass[3]);
        }
    } else {
        AppendRows(raw, png, 0, 0, 1, 1);
    }
    append(PngChunk("IDAT", StoredZlib(raw)));
    append(PngChunk("IEND", {}));
    return file;
}

} // namespace engine::test
