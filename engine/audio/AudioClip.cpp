/*
 * Builds clips in two forms, decoded samples or a stream, and throws from the constructor when the
 * data breaks a rule, so no invalid clip comes to exist. Both forms share the same check of
 * channels and rate.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioClipError.h"

namespace engine {

namespace {

void CheckLayout(const std::string& name, int channels, int sampleRate) {
    if (channels < 1 || channels > 2)
        throw AudioClipError("sound '" + name + "' has " + std::to_string(channels) +
                             " channels; only mono and stereo are played");
    if (sampleRate <= 0)
        throw AudioClipError("sound '" + name + "' has no sample rate");
}

} // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
    // Must come before the division below, which zero channels would break. The messages use name_
    // because name has been moved from.
    CheckLayout(name_, channels_, sampleRate_);
    frames_ = samples_.size() / static_cast<std::size_t>(channels_);
    // Five stereo samples make two frames with one left over, and are refused; an empty vector
    // passes as zero frames.
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
        throw AudioClipError("sound '" + name_ + "' ends in the middle of a frame");
    // The limit counts samples, not frames, so mono may last twice as long as stereo.
    if (samples_.size() > MaxAudioClipSamples)
        throw AudioClipError("sound '" + name_ + "' is longer than the " +
                             std::to_string(MaxAudioClipSamples) + " samples a clip may hold");
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::size_t frames,
                     std::shared_ptr<const AudioStream> stream)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), frames_(frames),
      stream_(std::move(stream)) {
    CheckLayout(name_, channels_, sampleRate_);
    if (frames_ == 0 || !stream_)
        throw AudioClipError("sound '" + name_ + "' has nothing to stream");
}

} // namespace engine
