#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "painting/IAudioController.h"
#include "services/PlayerPrefsController.h"

#include <memory>
#include <vector>

namespace tintwell {

// The one component that plays sound: a looping music source per category, a source for effects and
// one for the painting brush, all on its own object. The mute flags are read from the stored
// preferences at each call.
class AudioController : public engine::ComponentOf<AudioController>, public IAudioController {
public:
    engine::Handle<PlayerPrefsController> playerPrefsController;
    // The master music level: every requested music volume is shifted down by (1 - musicVolume).
    float musicVolume = 0.5f;
    float effectsSoundsVolume = 1;
    float brushesSoundsVolume = 1;
    // A music source below this volume is stopped, when asked to.
    float lowVolumeThreshold = 0.01f;
    // Every source AddAudioSource made, in order: the music, and the two built-in sources.
    std::vector<engine::Handle<engine::AudioSource>> musicAudioSources;
    engine::Handle<engine::AudioSource> effectsAudioSource;
    engine::Handle<engine::AudioSource> brushesAudioSource;
    // Changed only by ChangeEffectsSoundStatus; false at every start, whatever is stored.
    bool brushesAreMutes = false;

    // Makes the effects and brush sources, unless the scene already supplies either.
    void InitializeBuiltInAudioSources();
    std::weak_ptr<engine::Lifetime> GetLifetime() const final { return engine::Component::GetLifetime(); }
    // A new source on this object, in musicAudioSources: loop as asked, no play on awake, the volume.
    engine::AudioSource* AddAudioSource(std::shared_ptr<const engine::AudioClip> clip, bool loop,
                                        float volume);

    void PlayEffectSound(std::shared_ptr<const engine::AudioClip> effectSound) override;
    void AddMusicSound(std::shared_ptr<const engine::AudioClip> musicClip) override;
    void UpdateMusicVolume(const std::shared_ptr<const engine::AudioClip>& audioClip, float volume,
                           bool stopIfVolumeIsLow) override;

    void ChangeMusicMuteStatus(bool shouldStop);
    void StopMusic();
    void PlayMusic();
    void ChangeEffectsSoundStatus(bool shouldStop);
    // The grown-ups' levels, 0..1: the music's master level takes effect at the music's next volume
    // update; the effects' level scales effects and the brush sound at once.
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);

    // The brush's sound while painting: volume and pitch follow the speed, 0..1.
    void PlayBrushSound(const BrushBase* brush, float speed) override;
    // Fades the brush sound out over the asset's fadeDelay, then stops it; the fade is never cancelled.
    void StopBrusheSound(const BrushBase* brush) override;

    bool ShouldMuteMusicSound() const;
    bool ShouldMuteEffectsSound() const;

protected:
    void Start() override { InitializeBuiltInAudioSources(); }

private:
    static void InitializeAudioSource(engine::AudioSource& source, bool loop, float volume);
};

} // namespace tintwell
