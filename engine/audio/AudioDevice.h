#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

using VoiceId = std::uint32_t;

// How a voice plays: what AudioSource holds, already within range.
struct VoiceSettings {
    float volume = 1; // 0..1
    float pitch = 1;  // 0..3; the playback speed, so 2 ends a clip in half its length
    bool loop = false;
};

// Where sound goes: one voice per audio source, each with a main sound and one-shots over it.
// Backends: OpenAL Soft (audio/openal) and the silent device (audio/silent). Every call comes from the
// main thread; none may block on the sound hardware.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // For logs: which backend and device.
    virtual std::string Name() const = 0;

    // When a source first plays; `label` names it in logs and records. Ids are never reused.
    virtual VoiceId OpenVoice(std::string label, const VoiceSettings& settings) = 0;
    // When the source is destroyed: stops everything it plays. The id must not be used again.
    virtual void CloseVoice(VoiceId voice) = 0;

    // Plays `clip` from its start as the voice's main sound, replacing the one before; one-shots go on.
    virtual void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
    // Plays `clip` once over whatever the voice plays, at its volume × volumeScale and its pitch.
    virtual void PlayOneShot(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volumeScale) = 0;
    // Stops the main sound and the one-shots.
    virtual void Stop(VoiceId voice) = 0;
    // Applies at once to the main sound and the one-shots that are playing.
    virtual void SetSettings(VoiceId voice, const VoiceSettings& settings) = 0;

    // The main sound is playing; one-shots do not count.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual int PlayingOneShots(VoiceId voice) const = 0;
    // Seconds into the main sound's clip; 0 when nothing plays.
    virtual float PlaybackTime(VoiceId voice) const = 0;
    // Moves the main sound to `seconds` into its clip (held within the clip); nothing when it is stopped.
    virtual void SetPlaybackTime(VoiceId voice, float seconds) = 0;

    // Once a frame, after everything else has changed the sources: ends finished sounds, frees what
    // nothing plays any more.
    virtual void Update() = 0;
};

} // namespace engine
