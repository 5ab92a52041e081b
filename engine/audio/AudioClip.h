#pragma once

#include "engine/audio/AudioStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Ten minutes of 48 kHz stereo: more than any sound of the app, far less than a hostile header claims.
inline constexpr std::size_t MaxAudioClipSamples = std::size_t{48000} * 2 * 600;

// A sound of 16-bit signed samples, interleaved when stereo: decoded whole, or streamed (decoded a
// piece at a time while it plays, holding no samples). Shared, never changed once made.
class AudioClip {
public:
    // Throws AudioClipError unless there are 1 or 2 channels, a positive rate, and whole frames.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);
    // A streamed clip of `frames` frames. Throws AudioClipError unless there are 1 or 2 channels, a
    // positive rate and at least one frame.
    AudioClip(std::string name, int channels, int sampleRate, std::size_t frames,
              std::shared_ptr<const AudioStream> stream);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    // Samples per channel.
    std::size_t FrameCount() const { return frames_; }
    // Empty for a streamed clip.
    const std::vector<std::int16_t>& Samples() const { return samples_; }
    // Null for a decoded clip.
    const std::shared_ptr<const AudioStream>& Stream() const { return stream_; }
    // Seconds at normal pitch.
    float Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(sampleRate_); }

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    std::vector<std::int16_t> samples_;
    std::size_t frames_;
    std::shared_ptr<const AudioStream> stream_;
};

} // namespace engine
