/*
 * Finds a particle system when the component wakes and passes later colour and stop calls on to
 * it.
 */
#include "painting/ParticleSystemController.h"

#include "engine/core/Object.h"

namespace tintwell {

void ParticleSystemController::Awake() {
    // A target set beforehand is kept; the lookup only fills an empty handle.
    if (!target)
        target = GetComponent<engine::ParticleSystem>();
}

void ParticleSystemController::SetColor(engine::Color colour) {
    if (engine::ParticleSystem* system = target.Get())
        system->startColor = {colour.r, colour.g, colour.b, transparancy};
}

void ParticleSystemController::Stop() {
    if (engine::ParticleSystem* system = target.Get())
        system->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

} // namespace tintwell
