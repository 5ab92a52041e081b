#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::test {

// The fields of a WAV file to write; left alone they make a valid 16-bit PCM file of `samples`.
struct WavDescription {
    int channels = 1;
    std::uint32_t sampleRate = 8000;
    int bitsPerSample = 16;
    std::uint16_t formatTag = 1; // 0xFFFE writes the extensible form with `subFormat`
    std::uint16_t subFormat = 1;
    std::optional<std::uint16_t> blockAlign; // default: channels × bytes per sample
    std::optional<std::uint32_t> byteRate;   // default: rate × block align
    std::optional<std::uint32_t> riffSize;   // default: the true size
    std::optional<std::uint32_t> dataSize;   // default: the true size
    std::vector<std::int16_t> samples;
    std::vector<std::uint8_t> extraDataBytes; // appended to the data chunk after the samples
    bool listChunkFirst = false;              // an odd-sized LIST chunk before fmt, padded
    bool dataBeforeFormat = false;
    bool omitFormat = false;
    bool omitData = false;
};

std::vector<std::uint8_t> BuildWav(const WavDescription& wav);

} // namespace engine::test
