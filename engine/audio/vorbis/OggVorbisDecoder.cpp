/*
 * Decodes a whole Ogg Vorbis stream held in memory into one clip. The callbacks give vorbisfile a
 * file-like view of the bytes, with a read position that they share through MemoryStream.
 */
#include "engine/audio/vorbis/OggVorbisDecoder.h"

#include "engine/audio/AudioClipError.h"
#include "engine/audio/vorbis/VorbisFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// vorbisfile reads through these callbacks from memory.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

std::size_t ReadStream(void* destination, std::size_t size, std::size_t count, void* source) {
    auto& stream = *static_cast<MemoryStream*>(source);
    if (size == 0)
        return 0;
    // Only whole items are handed out, as with fread: with 10 bytes left, a request for 5 items of
    // 4 bytes gives 2 items and moves on by 8.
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
    // The position just past the last byte is allowed, since seeking to the end is how vorbisfile
    // learns the stream's size.
    if (target < 0 || target > static_cast<ogg_int64_t>(stream.bytes.size()))
        return -1;
    stream.position = static_cast<std::size_t>(target);
    return 0;
}

long TellStream(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->position);
}

} // namespace

std::shared_ptr<AudioClip> DecodeOggVorbis(std::span<const std::uint8_t> bytes, std::string name) {
    MemoryStream stream{bytes};
    // Declared after the stream so that it is destroyed first, as it keeps a pointer to it. There
    // is no close callback because the bytes belong to the caller.
    VorbisFile file(&stream, {ReadStream, SeekStream, nullptr, TellStream}, name);
    const auto channels = static_cast<std::size_t>(file.Channels());
    // Checked before the buffer is allocated. The limit counts samples, not frames, so 1000 stereo
    // frames count as 2000.
    if (file.FrameCount() * channels > MaxAudioClipSamples)
        file.Fail("longer than the " + std::to_string(MaxAudioClipSamples) + " samples a clip may hold");
    std::vector<std::int16_t> samples(file.FrameCount() * channels);
    const std::size_t frames = file.Read(samples.data(), file.FrameCount());
    // Headers whose audio pages are missing or damaged open fine and decode to nothing.
    if (frames == 0)
        file.Fail("no audio after the headers (cut short or damaged)");
    // Decoding can yield fewer frames than the stream's stated length; the unfilled tail is cut so
    // that it does not play as silence.
    samples.resize(frames * channels);
    return std::make_shared<AudioClip>(std::move(name), file.Channels(), file.SampleRate(),
                                       std::move(samples));
}

} // namespace engine
