#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/WorldQuad.h"

#include <memory>
#include <vector>

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// A burst of short-lived sprites in world space: Play emits `burstCount` particles at the object's
// position at the next update, flying out in random directions, falling with gravity, fading and
// shrinking over their lifetime. The start colour is read when the burst is emitted, so a colour set
// right after Play (or after a copy that plays on awake) applies. Drawn by the renderer, sorted like
// a sprite by its own sorting layer and order.
class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    static constexpr float Gravity = 9.81f; // world units per second squared

    Color startColor = Color::White();
    float startSize = 0.25f;    // world units, the largest a particle starts at
    float startSpeed = 3;       // world units per second, the fastest
    float startLifetime = 0.6f; // seconds, the longest
    float gravityModifier = 0.5f;
    int burstCount = 14;
    bool playOnAwake = true;
    // Destroys the object once the system has played and nothing is left alive.
    bool destroyWhenFinished = false;
    std::shared_ptr<Sprite> sprite; // null: a soft round dot
    // Drawn untinted (white, fading with the particle) beneath every particle, at the particle's size,
    // so that a particle shows on any colour, its own included. A cell of the sprite's own texture: a
    // halo on another texture is not drawn.
    std::shared_ptr<Sprite> halo;
    int sortingLayerID = 0;
    int sortingOrder = 0;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmittingAndClear);
    void Clear(bool withChildren = true);
    // A burst is waiting or particles are alive (here, or in a child system).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    int SortingLayerValue() const;

    // One quad per live particle, oldest first; with a halo, the halos' quads come first.
    std::vector<WorldQuad> Quads() const;
    const TextureBase* DisplayTexture() const;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float size = 0;
        float age = 0;
        float lifetime = 0;
    };

    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void EmitBurst();
    const Sprite& ShownSprite() const;

    std::vector<Particle> particles_;
    bool burstPending_ = false;
    bool played_ = false;
    mutable std::shared_ptr<Sprite> dot_;
};

} // namespace engine
