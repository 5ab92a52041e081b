#pragma once

#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>

namespace engine {

// Sound through OpenAL Soft: one AL source per voice, a small shared pool of sources for one-shots
// (the oldest is taken over when all are busy), one AL buffer per clip, freed once nothing plays it.
// A streamed clip playing as a voice's main sound has a few buffers of its own, queued in turn and
// refilled from its stream in Update.
// Settings are applied to AL at once. One device at a time per process: it owns the current AL context.
class OpenAlAudioDevice final : public AudioDevice {
public:
    // Opens the named output device (empty: the system's default); nullptr, with the reason in `why`,
    // when there is none or it cannot be used.
    static std::unique_ptr<OpenAlAudioDevice> Open(const std::string& deviceName, std::string& why);
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    std::string Name() const override;
    VoiceId OpenVoice(std::string label, const VoiceSettings& settings) override;
    void CloseVoice(VoiceId voice) override;
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
    void PlayOneShot(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volumeScale) override;
    void Stop(VoiceId voice) override;
    void SetSettings(VoiceId voice, const VoiceSettings& settings) override;
    bool IsPlaying(VoiceId voice) const override;
    int PlayingOneShots(VoiceId voice) const override;
    float PlaybackTime(VoiceId voice) const override;
    void SetPlaybackTime(VoiceId voice, float seconds) override;
    void Update() override;

private:
    struct Impl;
    explicit OpenAlAudioDevice(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

} // namespace engine
