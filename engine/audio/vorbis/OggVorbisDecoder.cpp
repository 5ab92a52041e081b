#include "engine/audio/vorbis/OggVorbisDecoder.h"

#include "engine/audio/AudioClipError.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <vorbis/vorbisfile.h>

namespace engine {
namespace {

constexpr int BigEndian = std::endian::native == std::endian::big ? 1 : 0;

// vorbisfile reads through these callbacks from memory.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

std::size_t ReadStream(void* destination, std::size_t size, std::size_t count, void* source) {
    auto& stream = *static_cast<MemoryStream*>(source);
    if (size == 0)
        return 0;
    std::size_t items = std::min(count, (stream.bytes.size() - stream.position) / size);
    std::memcpy(destination, stream.bytes.data() + stream.position, items * size);
    stream.position += items * size;
    return items;
}

int SeekStream(void* source, ogg_int64_t offset, int whence) {
    auto& stream = *static_cast<MemoryStream*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(stream.position)
                                            : static_cast<ogg_int64_t>(stream.bytes.size());
    ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(stream.bytes.size()))
        return -1;
    stream.position = static_cast<std::size_t>(target);
    return 0;
}

long TellStream(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->position);
}

const char* OpenFailure(int code) {
    switch (code) {
    case OV_ENOTVORBIS:
        return "not an Ogg Vorbis stream";
    case OV_EVERSION:
        return "unsupported Vorbis version";
    case OV_EBADHEADER:
        return "damaged Vorbis headers";
    default:
        return "unreadable Ogg stream";
    }
}

// Owns the open stream, so that every way out clears it.
class VorbisFile {
public:
    VorbisFile(MemoryStream& stream, const std::string& name) : name_(name) {
        ov_callbacks callbacks{ReadStream, SeekStream, nullptr, TellStream};
        int result = ov_open_callbacks(&stream, &file_, nullptr, 0, callbacks);
        if (result != 0)
            Fail(OpenFailure(result));
    }
    ~VorbisFile() { ov_clear(&file_); }
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    [[noreturn]] void Fail(const std::string& why) const {
        throw AudioClipError("Ogg Vorbis '" + name_ + "': " + why);
    }

    std::shared_ptr<AudioClip> Decode() {
        const vorbis_info* info = ov_info(&file_, -1);
        if (!info)
            Fail("no stream information");
        const int channels = info->channels;
        const long rate = info->rate;
        if (channels < 1 || channels > 2)
            Fail(std::to_string(channels) + " channels; only mono and stereo are read");
        if (rate <= 0)
            Fail("no sample rate");
        ogg_int64_t frames = ov_pcm_total(&file_, -1);
        if (frames < 0)
            Fail("the stream's length cannot be read");
        if (static_cast<std::uint64_t>(frames) * static_cast<std::uint64_t>(channels) > MaxAudioClipSamples)
            Fail("longer than the " + std::to_string(MaxAudioClipSamples) + " samples a clip may hold");

        std::vector<std::int16_t> samples;
        samples.reserve(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
        char buffer[8192];
        int section = 0;
        for (;;) {
            long got = ov_read(&file_, buffer, static_cast<int>(sizeof buffer), BigEndian, 2, 1, &section);
            if (got == 0)
                break;
            if (got == OV_HOLE)
                continue; // a gap in the data; vorbisfile resynchronises on the next page
            if (got < 0)
                Fail("damaged audio data");
            const vorbis_info* now = ov_info(&file_, section);
            if (!now || now->channels != channels || now->rate != rate)
                Fail("chained streams change their channels or rate");
            std::size_t count = static_cast<std::size_t>(got) / 2;
            if (samples.size() + count > MaxAudioClipSamples)
                Fail("longer than the " + std::to_string(MaxAudioClipSamples) + " samples a clip may hold");
            const std::size_t before = samples.size();
            samples.resize(before + count);
            std::memcpy(samples.data() + before, buffer, count * 2);
        }
        if (samples.size() % static_cast<std::size_t>(channels) != 0)
            Fail("the stream ends in the middle of a frame");
        // Headers whose audio pages are missing or damaged open fine and decode to nothing.
        if (samples.empty())
            Fail("no audio after the headers (cut short or damaged)");
        return std::make_shared<AudioClip>(name_, channels, static_cast<int>(rate), std::move(samples));
    }

private:
    OggVorbis_File file_{};
    std::string name_;
};

} // namespace

std::shared_ptr<AudioClip> DecodeOggVorbis(std::span<const std::uint8_t> bytes, std::string name) {
    MemoryStream stream{bytes};
    VorbisFile file(stream, name);
    return file.Decode();
}

} // namespace engine
