#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/gfx/ParticleSystem.h"

namespace tintwell {

// The component on the stroke-end effect: tints its particles and stops them.
class ParticleSystemController : public engine::ComponentOf<ParticleSystemController> {
public:
    // The alpha every particle colour gets.
    float transparancy = 0.5f;
    // The effect's particle system; looked up on the same object when the component wakes.
    engine::Handle<engine::ParticleSystem> target;

    // The start colour becomes (r, g, b, transparancy): the given alpha is replaced.
    void SetColor(engine::Color colour);
    // Stops the particle system and its children and clears the live particles; nothing without one.
    void Stop();

protected:
    void Awake() override;
};

} // namespace tintwell
