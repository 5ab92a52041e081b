/*
 * Plays nothing, but works out from the injected clock what would be sounding. A sound is stored
 * as a position plus the clock time at which it held, so queries compute the present position
 * without changing anything, while Settle folds the elapsed time into the stored state. That has
 * to happen before a pitch or position changes. Calls with an id that is not open do nothing or
 * answer zero.
 */
#include "engine/audio/silent/SilentAudioDevice.h"

#include <cmath>

namespace engine {

SilentAudioDevice::SilentAudioDevice(std::function<double()> clock) : clock_(std::move(clock)) {}

SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

// The time since the last settling is scaled by pitch and added to the stored position. With a 2 s
// clip at pitch 0.5 settled at position 0 when the clock read 10, clock 13 gives 1.5; clock 15
// gives 2.5, which wraps to 0.5 when looping and otherwise means ended.
std::optional<double> SilentAudioDevice::PositionNow(const Sound& sound, const VoiceSettings& settings,
                                                     bool loops) const {
    const double length = sound.clip->Length();
    const double position = sound.position + (clock_() - sound.since) * settings.pitch;
    if (position < length)
        return position;
    if (loops && length > 0)
        return std::fmod(position, length);
    // A looping clip of zero length stays at its start and counts as playing; fmod by zero would
    // give NaN.
    if (loops)
        return 0.0;
    return std::nullopt;
}

void SilentAudioDevice::Settle(Voice& voice) {
    const double now = clock_();
    auto settle = [&](Sound& sound, bool loops) {
        auto position = PositionNow(sound, voice.settings, loops);
        // An ended sound gets 0 here only as a filler, since the false result makes the caller
        // drop it.
        sound.position = position.value_or(0);
        sound.since = now;
        return position.has_value();
    };
    if (voice.main && !settle(*voice.main, voice.settings.loop))
        voice.main.reset();
    std::erase_if(voice.oneShots, [&](Sound& shot) { return !settle(shot, false); });
}

void SilentAudioDevice::Record(const Voice& voice, const AudioClip& clip, bool oneShot, float volume) {
    records_.push_back({clock_(), voice.label, clip.Name(), oneShot, volume, voice.settings.pitch});
}

VoiceId SilentAudioDevice::OpenVoice(std::string label, const VoiceSettings& settings) {
    // Ids rise and are not handed out again after CloseVoice, so an old id finds no voice rather
    // than someone else's.
    VoiceId id = nextId_++;
    voices_[id] = Voice{std::move(label), settings, std::nullopt, {}};
    return id;
}

void SilentAudioDevice::CloseVoice(VoiceId voice) {
    voices_.erase(voice);
}

void SilentAudioDevice::Play(VoiceId id, std::shared_ptr<const AudioClip> clip) {
    Voice* voice = Find(id);
    if (!voice || !clip)
        return;
    // Recorded first, because the next line moves the clip away. Replacing the main sound leaves
    // the voice's one-shots running.
    Record(*voice, *clip, false, voice->settings.volume);
    voice->main = Sound{std::move(clip), 0, clock_(), 1};
}

void SilentAudioDevice::PlayOneShot(VoiceId id, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Voice* voice = Find(id);
    if (!voice || !clip)
        return;
    // The record holds the product, so a voice at 0.5 with a scale of 0.5 is logged as 0.25.
    Record(*voice, *clip, true, voice->settings.volume * volumeScale);
    voice->oneShots.push_back(Sound{std::move(clip), 0, clock_(), volumeScale});
}

void SilentAudioDevice::Stop(VoiceId id) {
    if (Voice* voice = Find(id)) {
        voice->main.reset();
        voice->oneShots.clear();
    }
}

void SilentAudioDevice::SetSettings(VoiceId id, const VoiceSettings& settings) {
    if (Voice* voice = Find(id)) {
        // What has played so far played at the old pitch.
        Settle(*voice);
        voice->settings = settings;
    }
}

bool SilentAudioDevice::IsPlaying(VoiceId id) const {
    const Voice* voice = Find(id);
    // Tests whether there is a position, not its value, so a sound at exactly 0 counts as playing.
    return voice && voice->main && PositionNow(*voice->main, voice->settings, voice->settings.loop);
}

int SilentAudioDevice::PlayingOneShots(VoiceId id) const {
    const Voice* voice = Find(id);
    if (!voice)
        return 0;
    int playing = 0;
    // Shots that ended since the last Settle are still in the list, so each one is checked against
    // the clock.
    for (const Sound& shot : voice->oneShots)
        playing += PositionNow(shot, voice->settings, false) ? 1 : 0;
    return playing;
}

float SilentAudioDevice::PlaybackTime(VoiceId id) const {
    const Voice* voice = Find(id);
    if (!voice || !voice->main)
        return 0;
    return static_cast<float>(PositionNow(*voice->main, voice->settings, voice->settings.loop).value_or(0));
}

void SilentAudioDevice::SetPlaybackTime(VoiceId id, float seconds) {
    Voice* voice = Find(id);
    if (!voice)
        return;
    // Settling drops a main sound that has already ended, so seeking cannot revive it, and sets
    // its start time to now, so the new position counts from this moment.
    Settle(*voice);
    if (voice->main)
        voice->main->position = std::clamp<double>(seconds, 0, voice->main->clip->Length());
}

void SilentAudioDevice::Update() {
    for (auto& [id, voice] : voices_)
        Settle(voice);
}

} // namespace engine
