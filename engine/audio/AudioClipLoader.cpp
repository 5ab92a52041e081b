/*
 * Turns sound bytes or files into clips by looking at the first four bytes and handing the work to
 * the WAV or the Ogg Vorbis decoder. Loading reads the whole file into memory and decodes it from
 * there. Streaming peeks at the signature first and takes the whole-file path for whatever is not
 * Ogg, so unreadable files and unknown formats are reported in one place.
 */
#include "engine/audio/AudioClipLoader.h"

#include "engine/audio/AudioClipError.h"
#include "engine/audio/WavDecoder.h"
#include "engine/audio/vorbis/OggVorbisDecoder.h"
#include "engine/audio/vorbis/OggVorbisStream.h"

#include <fstream>
#include <vector>

namespace engine {
namespace {

// A compressed sound this size would decode to far more than a clip may hold.
constexpr std::uintmax_t MaxSoundFileBytes = std::uintmax_t{256} << 20;

// The array reference has five elements because a four-letter literal carries a terminating zero,
// which is not compared.
bool StartsWith(std::span<const std::uint8_t> bytes, const char (&magic)[5]) {
    if (bytes.size() < 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (bytes[i] != static_cast<std::uint8_t>(magic[i]))
            return false;
    return true;
}

} // namespace

std::shared_ptr<AudioClip> DecodeAudioClip(std::span<const std::uint8_t> bytes, std::string name) {
    if (StartsWith(bytes, "RIFF"))
        return DecodeWav(bytes, std::move(name));
    if (StartsWith(bytes, "OggS"))
        return DecodeOggVorbis(bytes, std::move(name));
    throw AudioClipError("sound '" + name + "' is neither WAV nor Ogg Vorbis");
}

std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        throw AudioClipError("sound file '" + path.string() + "' cannot be read: " + error.message());
    // Checked before the vector is sized, so a huge file costs no memory.
    if (size > MaxSoundFileBytes)
        throw AudioClipError("sound file '" + path.string() + "' is too large (" + std::to_string(size) +
                             " bytes)");
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // An empty file gets through here, since reading zero bytes succeeds; DecodeAudioClip then
    // rejects it for having no signature.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        throw AudioClipError("sound file '" + path.string() + "' cannot be read");
    return DecodeAudioClip(bytes, path.stem().string());
}

std::shared_ptr<AudioClip> StreamAudioClip(const std::filesystem::path& path) {
    std::uint8_t magic[4] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(magic), sizeof magic))
        return LoadAudioClip(path); // which says why it cannot be read
    if (StartsWith(magic, "OggS"))
        return StreamOggVorbis(path, path.stem().string());
    return LoadAudioClip(path);
}

} // namespace engine
