#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Ten minutes of 48 kHz stereo: more than any sound of the app, far less than a hostile header claims.
inline constexpr std::size_t MaxAudioClipSamples = std::size_t{48000} * 2 * 600;

// A decoded sound: 16-bit signed samples, interleaved when stereo. Shared, never changed once made.
class AudioClip {
public:
    // Throws AudioClipError unless there are 1 or 2 channels, a positive rate, and whole frames.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    // Samples per channel.
    std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    const std::vector<std::int16_t>& Samples() const { return samples_; }
    // Seconds at normal pitch.
    float Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(sampleRate_); }

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    std::vector<std::int16_t> samples_;
};

} // namespace engine
