#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/silent/AudioPlayRecord.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace engine {

// The device of headless runs and tests: makes no sound but keeps the state a real device would,
// following the clock it is given (a clip of length L at pitch p plays for L / p seconds), and records
// every sound it starts.
class SilentAudioDevice final : public AudioDevice {
public:
    // `clock` gives the current time in seconds; the audio system passes the scene's unscaled time,
    // since sound hardware does not follow the game's time scale.
    explicit SilentAudioDevice(std::function<double()> clock);

    std::string Name() const override { return "silent"; }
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

    // Every sound started, in order.
    const std::vector<AudioPlayRecord>& Records() const { return records_; }
    void ClearRecords() { records_.clear(); }

private:
    struct Sound {
        std::shared_ptr<const AudioClip> clip;
        double position = 0; // seconds into the clip at `since`
        double since = 0;
        float volumeScale = 1;
    };
    struct Voice {
        std::string label;
        VoiceSettings settings;
        std::optional<Sound> main;
        std::vector<Sound> oneShots;
    };

    // Where the sound is now; nullopt once a sound that does not loop has ended.
    std::optional<double> PositionNow(const Sound& sound, const VoiceSettings& settings, bool loops) const;
    // Brings the voice's sounds up to now and drops the finished ones.
    void Settle(Voice& voice);
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void Record(const Voice& voice, const AudioClip& clip, bool oneShot, float volume);

    std::function<double()> clock_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    std::vector<AudioPlayRecord> records_;
};

} // namespace engine
