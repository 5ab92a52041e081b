/*
 * Turns the bytes of a RIFF/WAVE file into a clip in one forward pass. WavReader checks the outer
 * header, then walks the chunks: it checks and keeps the format, skips chunks it does not know,
 * and finishes at the data chunk by copying out its samples. The format has to come first because
 * the frame size depends on it. Faults found on the way go to Fail, which throws with the clip's
 * name. The small read helpers do not check bounds, so their callers must compare sizes first.
 */
#include "engine/audio/WavDecoder.h"

#include "engine/audio/AudioClipError.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace engine {
namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
constexpr int MaxSampleRate = 384000;
// The tail shared by the sub-format GUIDs of WAVE_FORMAT_EXTENSIBLE; the first two bytes name the format.
constexpr std::array<std::uint8_t, 14> GuidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint16_t Read16(std::span<const std::uint8_t> b, std::size_t at) {
    // Built byte by byte, low byte first, so the result does not depend on the machine's byte
    // order or on alignment: 0x44 0xAC gives 0xAC44, which is 44100.
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t Read32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool IdIs(std::span<const std::uint8_t> b, std::size_t at, std::string_view id) {
    return std::equal(id.begin(), id.end(), b.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char c, std::uint8_t u) { return static_cast<std::uint8_t>(c) == u; });
}

// Chunk ids come straight from the file, so bytes outside printable ASCII become '?' before they
// reach an error message.
std::string Printable(std::span<const std::uint8_t> id) {
    std::string out;
    for (std::uint8_t c : id)
        out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    return out;
}

struct Format {
    int channels;
    int sampleRate;
};

class WavReader {
public:
    WavReader(std::span<const std::uint8_t> bytes, std::string name)
        : bytes_(bytes), name_(std::move(name)) {}

    std::shared_ptr<AudioClip> Decode() {
        if (bytes_.size() < 12 || !IdIs(bytes_, 0, "RIFF") || !IdIs(bytes_, 8, "WAVE"))
            Fail("not a RIFF/WAVE file");
        // The size field leaves out the 8 bytes that hold the id and the size itself. The sum is
        // made in 64 bits because a field near the 32-bit limit would otherwise wrap to a small
        // number and pass the test below.
        const std::uint64_t declaredEnd = std::uint64_t{8} + Read32(bytes_, 4);
        if (declaredEnd > bytes_.size())
            Fail("the file is cut short: its header announces " + std::to_string(declaredEnd) +
                 " bytes, it has " + std::to_string(bytes_.size()));
        // Bytes after the announced end are ignored, even if they look like chunks.
        const auto end = static_cast<std::size_t>(declaredEnd);

        std::optional<Format> format;
        // A chunk header takes 8 bytes, so a shorter remainder ends the walk without an error.
        for (std::size_t at = 12; at + 8 <= end;) {
            const std::uint32_t size = Read32(bytes_, at + 4);
            const std::size_t body = at + 8;
            // The loop condition guarantees body <= end, so the subtraction cannot wrap; adding
            // size to body could, where size_t has 32 bits.
            if (size > end - body)
                Fail("chunk '" + Printable(bytes_.subspan(at, 4)) + "' runs past the end of the file");
            if (IdIs(bytes_, at, "fmt ")) {
                if (format)
                    Fail("more than one fmt chunk");
                format = ReadFormat(bytes_.subspan(body, size));
            } else if (IdIs(bytes_, at, "data")) {
                if (!format)
                    Fail("no fmt chunk before the data chunk");
                // Chunks after the data are never looked at.
                return ReadSamples(*format, bytes_.subspan(body, size));
            }
            // A chunk of 5 bytes is followed by one padding byte, so the next header is 6 bytes
            // after the body. If the padding lies past the end, the loop condition stops the walk.
            at = body + size + (size & 1u); // chunks are padded to an even length
        }
        Fail(format ? "no data chunk" : "no fmt chunk");
    }

private:
    [[noreturn]] void Fail(const std::string& why) const {
        throw AudioClipError("WAV '" + name_ + "': " + why);
    }

    Format ReadFormat(std::span<const std::uint8_t> fmt) const {
        if (fmt.size() < 16)
            Fail("the fmt chunk is too short");
        std::uint16_t tag = Read16(fmt, 0);
        if (tag == FormatExtensible) {
            // The 40 bytes are the 16 common ones, a 2-byte extension size and the 22-byte
            // extension. The sub-format GUID starts at byte 24, so its tail is compared from byte
            // 26.
            if (fmt.size() < 40 || Read16(fmt, 16) < 22)
                Fail("the extensible fmt chunk is too short");
            if (!std::equal(GuidTail.begin(), GuidTail.end(), fmt.begin() + 26))
                Fail("unknown sub-format");
            // From here an extensible file is treated like a plain one, with the sub-format as its
            // encoding.
            tag = Read16(fmt, 24);
        }
        if (tag != FormatPcm)
            Fail("encoding " + std::to_string(tag) + " is not read; only 16-bit PCM is");
        const int channels = Read16(fmt, 2);
        const std::uint32_t rate = Read32(fmt, 4);
        const std::uint32_t byteRate = Read32(fmt, 8);
        const int blockAlign = Read16(fmt, 12);
        const int bits = Read16(fmt, 14);
        if (bits != 16)
            Fail(std::to_string(bits) + "-bit samples are not read; only 16-bit PCM is");
        if (channels < 1 || channels > 2)
            Fail(std::to_string(channels) + " channels; only mono and stereo are read");
        if (rate == 0 || rate > MaxSampleRate)
            Fail("sample rate " + std::to_string(rate) + " is out of range");
        // For 44100 Hz stereo the frame size must be 4 and the byte rate 176400. The product
        // cannot overflow: the rate is already limited, and the first half of the test leaves only
        // 2 or 4 as the frame size.
        if (blockAlign != channels * 2 || byteRate != rate * static_cast<std::uint32_t>(blockAlign))
            Fail("the fmt chunk contradicts itself (frame size or byte rate)");
        return {channels, static_cast<int>(rate)};
    }

    std::shared_ptr<AudioClip> ReadSamples(const Format& format, std::span<const std::uint8_t> data) const {
        const std::size_t frameBytes = static_cast<std::size_t>(format.channels) * 2;
        // Ten bytes are five mono frames but two and a half stereo ones, so they fail only for
        // stereo. An empty data chunk passes and gives a clip without samples.
        if (data.size() % frameBytes != 0)
            Fail("the data holds " + std::to_string(data.size()) + " bytes, not a whole number of " +
                 std::to_string(frameBytes) + "-byte frames");
        const std::size_t count = data.size() / 2;
        // Counts samples, not frames, so a stereo clip reaches the limit in half the time of a
        // mono one.
        if (count > MaxAudioClipSamples)
            Fail("longer than the " + std::to_string(MaxAudioClipSamples) + " samples a clip may hold");
        std::vector<std::int16_t> samples(count);
        // The cast reinterprets the 16 bits as signed, so 0xFFFF becomes -1.
        for (std::size_t i = 0; i < count; ++i)
            samples[i] = static_cast<std::int16_t>(Read16(data, i * 2));
        return std::make_shared<AudioClip>(name_, format.channels, format.sampleRate, std::move(samples));
    }

    std::span<const std::uint8_t> bytes_;
    std::string name_;
};

} // namespace

std::shared_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name) {
    return WavReader(bytes, std::move(name)).Decode();
}

} // namespace engine
