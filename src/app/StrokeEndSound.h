#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {
class AudioClip;
}

namespace tintwell {

// Plays a sound when its object wakes: on the stroke-end effect's template, every copy the paint board
// makes at the end of a stroke answers the finger's lift with the sparkle's sound.
class StrokeEndSound : public engine::ComponentOf<StrokeEndSound> {
public:
    std::shared_ptr<const engine::AudioClip> clip;

protected:
    void Awake() override;
};

} // namespace tintwell
