#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine {

// Plays a clip on its object: loop, volume (held within 0..1), pitch (held within 0..3, the playback
// speed), and one-shots that overlap whatever it plays. Sound starts in the scene's AudioSystem,
// made with the silent device if nobody created one. A disabled source is silent: disabling stops it.
class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    // A copy has the settings, not the sound that is playing.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // A different clip stops what the source is playing; the same clip changes nothing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool Loop() const { return settings_.loop; }
    void SetLoop(bool loop);
    float Volume() const { return settings_.volume; }
    void SetVolume(float volume);
    float Pitch() const { return settings_.pitch; }
    void SetPitch(float pitch);
    // Play whenever the source becomes active and enabled.
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    // Plays the clip from its start (again, if it is playing). Without a clip nothing plays.
    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    // The clip is playing; one-shots do not count.
    bool IsPlaying() const;
    // Plays `clip` once over whatever the source plays, at Volume() × volumeScale (held within 0..1).
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    // How many one-shots are still sounding.
    int PlayingOneShots() const;
    // Seconds into the clip; 0 when it is not playing.
    float PlaybackTime() const;
    void SetPlaybackTime(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The voice in the device, opened at the first sound; nullptr while the source may not play.
    AudioDevice* Voice(const char* operation);
    void PushSettings();

    std::shared_ptr<const AudioClip> clip_;
    VoiceSettings settings_;
    bool playOnAwake_ = false;
    AudioDevice* device_ = nullptr;
    VoiceId voice_ = 0;
};

} // namespace engine
