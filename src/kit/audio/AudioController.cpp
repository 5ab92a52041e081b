/*
 * Plays music, effects and brush sounds through AudioSource components added to the controller's
 * own object. Music sources are found again by their clip, while effects and the brush each use a
 * dedicated source reached through a handle. Start makes those two, and the methods that use them
 * do nothing to a source that is absent. While painting, PlayBrushSound sets clip, volume and
 * pitch anew on each call, and StopBrusheSound then leaves the source to a tween that lowers its
 * volume and stops it.
 */
#include "kit/audio/AudioController.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "painting/BrushBase.h"

#include <algorithm>

namespace tintwell {

void AudioController::InitializeBuiltInAudioSources() {
    // One supplied source is enough to skip both, so the other handle can stay empty; its users
    // test for that.
    if (effectsAudioSource || brushesAudioSource)
        return;
    effectsAudioSource = AddAudioSource(nullptr, false, effectsSoundsVolume);
    brushesAudioSource = AddAudioSource(nullptr, false, brushesSoundsVolume);
}

engine::AudioSource* AudioController::AddAudioSource(std::shared_ptr<const engine::AudioClip> clip, bool loop,
                                                     float volume) {
    auto* source = GetObject().AddComponent<engine::AudioSource>();
    musicAudioSources.emplace_back(source);
    InitializeAudioSource(*source, loop, volume);
    source->SetClip(std::move(clip));
    return source;
}

void AudioController::InitializeAudioSource(engine::AudioSource& source, bool loop, float volume) {
    source.SetLoop(loop);
    source.SetPlayOnAwake(false);
    source.SetVolume(volume);
}

void AudioController::AddMusicSound(std::shared_ptr<const engine::AudioClip> musicClip) {
    AddAudioSource(std::move(musicClip), true, 0);
}

void AudioController::UpdateMusicVolume(const std::shared_ptr<const engine::AudioClip>& audioClip,
                                        float volume, bool stopIfVolumeIsLow) {
    // Clips match by pointer, not by content, and handles whose source is gone are skipped. If two
    // sources share a clip, only the first is updated.
    const auto found =
        std::find_if(musicAudioSources.begin(), musicAudioSources.end(),
                     [&](const auto& source) { return source && source->Clip() == audioClip; });
    if (found == musicAudioSources.end())
        return;
    engine::AudioSource& source = **found;
    // The master level is subtracted, not multiplied: with musicVolume at 0.5, a request for 0.8
    // sets 0.3, and a request for 0.5 or less comes out at zero or below.
    source.SetVolume(volume - (1 - musicVolume));
    if (stopIfVolumeIsLow && source.Volume() < lowVolumeThreshold) {
        source.Stop();
        return;
    }
    // A source already playing is left alone, so repeated volume updates don't restart it. The
    // mute preference only prevents a start here; it stops nothing.
    if (!source.IsPlaying() && !ShouldMuteMusicSound())
        source.Play();
}

void AudioController::PlayEffectSound(std::shared_ptr<const engine::AudioClip> effectSound) {
    if (!ShouldMuteEffectsSound() && effectsAudioSource)
        effectsAudioSource->PlayOneShot(std::move(effectSound));
}

void AudioController::ChangeMusicMuteStatus(bool shouldStop) {
    if (shouldStop)
        StopMusic();
    else
        PlayMusic();
}

void AudioController::StopMusic() {
    for (const auto& source : musicAudioSources)
        if (source)
            source->Stop();
}

void AudioController::PlayMusic() {
    for (const auto& source : musicAudioSources)
        if (source)
            source->Play();
}

void AudioController::ChangeEffectsSoundStatus(bool shouldStop) {
    for (const auto* handle : {&effectsAudioSource, &brushesAudioSource})
        if (engine::AudioSource* source = handle->Get()) {
            if (shouldStop)
                source->Stop();
            else
                source->Play();
        }
    // PlayBrushSound tests this flag rather than the stored preference, so a muted brush stays
    // silent on later strokes.
    brushesAreMutes = shouldStop;
}

void AudioController::SetMusicVolume(float volume) {
    // The clamp keeps the shift (1 - musicVolume) within 0..1, so the master level can lower a
    // requested volume but never raise it.
    musicVolume = engine::Clamp01(volume);
}

void AudioController::SetEffectsVolume(float volume) {
    effectsSoundsVolume = engine::Clamp01(volume);
    brushesSoundsVolume = effectsSoundsVolume;
    if (engine::AudioSource* source = effectsAudioSource.Get())
        source->SetVolume(effectsSoundsVolume);
}

void AudioController::PlayBrushSound(const BrushBase* brush, float speed) {
    engine::AudioSource* source = brushesAudioSource.Get();
    const PaintBrushAsset* asset = brush ? brush->brushAsset.get() : nullptr;
    // A missing brush or asset, a soundless asset and muting all end the sound at once, without
    // the fade of StopBrusheSound.
    if (brushesAreMutes || !asset || !asset->hasSound) {
        if (source)
            source->Stop();
        return;
    }
    if (!source)
        return;
    source->SetClip(asset->brushSound);
    if (!source->IsPlaying())
        source->Play();
    const float a = engine::Clamp01(speed);
    source->SetVolume(a * brushesSoundsVolume);
    // The threshold is compared with the unclamped speed. The chosen pitch is then blended towards
    // 1 as the speed rises: minPitch 0.8 at speed 0.5 gives 0.8 + 0.5 × 0.2 = 0.9, and from speed
    // 1 upwards the result is 1 whichever pitch was chosen.
    const float pitch = speed > asset->slowSpeedThreshold ? asset->maxPitch : asset->minPitch;
    source->SetPitch(pitch + a * (1 - pitch));
}

void AudioController::StopBrusheSound(const BrushBase* brush) {
    engine::AudioSource* source = brushesAudioSource.Get();
    if (!source || !source->IsPlaying())
        return;
    if (brush && brush->brushAsset && brush->brushAsset->doNotPlayWhilePainting)
        return;
    const float fade = brush && brush->brushAsset ? brush->brushAsset->fadeDelay : 0.0f;
    // The tween's callbacks run later, when the source may already be destroyed, so they hold a
    // handle and test it instead of keeping the raw pointer.
    engine::Handle<engine::AudioSource> faded = source;
    engine::TweenEngine::Get(GetScene())
        .To<float>([faded] { return faded ? faded->Volume() : 0.0f; },
                   [faded](float volume) {
                       if (faded)
                           faded->SetVolume(volume);
                   },
                   0.0f, fade)
        .SetTarget(source)
        .OnComplete([faded] {
            if (faded)
                faded->Stop();
        });
}

bool AudioController::ShouldMuteMusicSound() const {
    // Without a preferences controller nothing counts as muted.
    return playerPrefsController && playerPrefsController->IsMusicMuted();
}

bool AudioController::ShouldMuteEffectsSound() const {
    return playerPrefsController && playerPrefsController->IsSoundEffectsMuted();
}

} // namespace tintwell
