#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioClipError.h"

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
    if (channels_ < 1 || channels_ > 2)
        throw AudioClipError("sound '" + name_ + "' has " + std::to_string(channels_) +
                             " channels; only mono and stereo are played");
    if (sampleRate_ <= 0)
        throw AudioClipError("sound '" + name_ + "' has no sample rate");
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
        throw AudioClipError("sound '" + name_ + "' ends in the middle of a frame");
    if (samples_.size() > MaxAudioClipSamples)
        throw AudioClipError("sound '" + name_ + "' is longer than the " +
                             std::to_string(MaxAudioClipSamples) + " samples a clip may hold");
}

} // namespace engine
