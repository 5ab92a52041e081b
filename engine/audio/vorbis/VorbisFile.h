#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vorbis/vorbisfile.h>

namespace engine {

// An open Ogg Vorbis stream (libvorbisfile) read through the given callbacks, mono or stereo, with a
// known length; cleared however it is left. Throws AudioClipError, naming the sound, for a stream that
// is not Vorbis, damaged headers, more than two channels or an unknown length.
class VorbisFile {
public:
    VorbisFile(void* source, ov_callbacks callbacks, std::string name);
    ~VorbisFile();
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    int Channels() const { return channels_; }
    int SampleRate() const { return static_cast<int>(rate_); }
    std::size_t FrameCount() const { return frames_; }

    // Decodes up to `frames` frames into `samples`; fewer only at the end, 0 after it. Throws
    // AudioClipError for damaged data or chained streams that change their channels or rate.
    std::size_t Read(std::int16_t* samples, std::size_t frames);
    void Seek(std::size_t frame);

    [[noreturn]] void Fail(const std::string& why) const;

private:
    OggVorbis_File file_{};
    std::string name_;
    int channels_ = 0;
    long rate_ = 0;
    std::size_t frames_ = 0;
};

} // namespace engine
