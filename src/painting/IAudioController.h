#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"

#include <memory>

namespace tintwell {

class BrushBase;

// What the paint board, animated elements and category buttons need of the audio controller: effects,
// music volume and the brush's sound. It lives with the paint board so that the board knows no kit.
class IAudioController {
public:
    virtual ~IAudioController() = default;
    // Held through handles: the implementing component's lifetime.
    virtual std::weak_ptr<engine::Lifetime> GetLifetime() const = 0;

    // Plays the clip once over whatever effects play, unless effects are muted.
    virtual void PlayEffectSound(std::shared_ptr<const engine::AudioClip> effectClip) = 0;
    // Adds a looping music source for the clip, silent and not started.
    virtual void AddMusicSound(std::shared_ptr<const engine::AudioClip> clip) = 0;
    // Sets the volume of the clip's music source, shifted by the master level; starts or stops it.
    virtual void UpdateMusicVolume(const std::shared_ptr<const engine::AudioClip>& audioClip, float volume,
                                   bool stopIfVolumeIsLow) = 0;
    // The brush's sound while painting: volume and pitch follow the speed, 0..1.
    virtual void PlayBrushSound(const BrushBase* brush, float speed) = 0;
    // Fades the brush sound out over the asset's fadeDelay, then stops it.
    virtual void StopBrusheSound(const BrushBase* brush) = 0;
};

} // namespace tintwell
