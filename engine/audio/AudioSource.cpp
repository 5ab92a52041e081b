/*
 * Keeps a source's clip and settings, and passes them on to a voice in the scene's audio device.
 * The voice is opened by the first sound that is allowed to play; until then changes are only
 * stored, and the getters report silence. Disabling stops the sound but keeps the voice, while
 * destruction closes it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Like a clamp, but a NaN becomes the lower bound instead of passing through.
float HoldWithin(float value, float low, float high) {
    // Comparisons with a NaN are false, so the negated test catches it where value < low would
    // not.
    if (!(value >= low))
        return low;
    return value > high ? high : value;
}

constexpr float MaxPitch = 3;

} // namespace

// The device pointer and voice id keep their defaults, so the copy opens a voice of its own.
// Sharing one would let either source close it under the other.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other), clip_(other.clip_), settings_(other.settings_),
      playOnAwake_(other.playOnAwake_) {}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_)
        return;
    clip_ = std::move(clip);
    // This ends the one-shots too, as the device's Stop covers both.
    if (device_)
        device_->Stop(voice_);
}

void AudioSource::SetLoop(bool loop) {
    settings_.loop = loop;
    PushSettings();
}

void AudioSource::SetVolume(float volume) {
    settings_.volume = HoldWithin(volume, 0, 1);
    PushSettings();
}

void AudioSource::SetPitch(float pitch) {
    settings_.pitch = HoldWithin(pitch, 0, MaxPitch);
    PushSettings();
}

// Without a voice nothing is lost: OpenVoice receives the stored settings later.
void AudioSource::PushSettings() {
    if (device_)
        device_->SetSettings(voice_, settings_);
}

AudioDevice* AudioSource::Voice(const char* operation) {
    if (!IsActiveAndEnabled()) {
        Log::Warning(std::string("an inactive or disabled audio source cannot ") + operation + ": " +
                     (IsDestroyed() ? std::string("(destroyed)") : GetObject().Path()));
        return nullptr;
    }
    if (!device_) {
        device_ = &AudioSystem::Get(GetScene()).Device();
        voice_ = device_->OpenVoice(GetObject().Path(), settings_);
    }
    return device_;
}

void AudioSource::Play() {
    // Tested before Voice, so a source without a clip neither logs a warning nor opens a voice.
    if (!clip_)
        return;
    if (AudioDevice* device = Voice("play"))
        device->Play(voice_, clip_);
}

void AudioSource::Stop() {
    if (device_)
        device_->Stop(voice_);
}

bool AudioSource::IsPlaying() const {
    return device_ && device_->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("a one-shot without a clip was asked of " + GetObject().Path());
        return;
    }
    if (AudioDevice* device = Voice("play a one-shot"))
        device->PlayOneShot(voice_, std::move(clip), HoldWithin(volumeScale, 0, 1));
}

int AudioSource::PlayingOneShots() const {
    return device_ ? device_->PlayingOneShots(voice_) : 0;
}

float AudioSource::PlaybackTime() const {
    return device_ ? device_->PlaybackTime(voice_) : 0;
}

void AudioSource::SetPlaybackTime(float seconds) {
    if (device_)
        device_->SetPlaybackTime(voice_, seconds);
}

void AudioSource::OnEnable() {
    if (playOnAwake_)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (device_)
        device_->CloseVoice(voice_);
    // With the pointer cleared, later calls to Stop or the setters leave the closed voice alone.
    device_ = nullptr;
}

} // namespace engine
