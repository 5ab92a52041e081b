#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>

namespace tintwell {

// What animated elements and category buttons need of the audio controller: effects and music
// volume. A component finds it as the scene's first active component implementing it.
class IAudioController {
public:
    virtual ~IAudioController() = default;

    // Plays the clip once over whatever effects play, unless effects are muted.
    virtual void PlayEffectSound(std::shared_ptr<const engine::AudioClip> effectClip) = 0;
    // Adds a looping music source for the clip, silent and not started.
    virtual void AddMusicSound(std::shared_ptr<const engine::AudioClip> clip) = 0;
    // Sets the volume of the clip's music source, shifted by the master level; starts or stops it.
    virtual void UpdateMusicVolume(const std::shared_ptr<const engine::AudioClip>& audioClip, float volume,
                                   bool stopIfVolumeIsLow) = 0;
};

} // namespace tintwell
