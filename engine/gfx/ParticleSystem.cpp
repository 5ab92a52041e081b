/*
 * Simulates bursts of particles and turns the living ones into quads. Play only raises a flag; the
 * next Update ages and moves the particles, drops the expired ones, emits the waiting burst and
 * then decides whether the object is finished. Drawing reads that state through Quads and
 * DisplayTexture, which must agree on one sprite and so both go through ShownSprite.
 */
#include "engine/gfx/ParticleSystem.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/gfx/SortingLayers.h"
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The default particle: a white dot whose alpha falls off towards its rim. Shared by every system
// while any is alive.
std::shared_ptr<Sprite> SharedDot() {
    // Weak, so the dot lives as long as some system's dot_ holds it; the next call after that
    // makes it again.
    static std::weak_ptr<Sprite> cached;
    if (auto dot = cached.lock())
        return dot;
    constexpr int Side = 32;
    Image image(Side, Side);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / Side * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / Side * 2 - 1;
            // Solid up to two thirds of the radius, then falling linearly to 0 at the rim: at
            // distance 0.8, (1 - 0.8) * 3 = 0.6, an alpha of 153.
            const float a = Clamp01((1 - std::sqrt(dx * dx + dy * dy)) * 3);
            image.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(a * 255 + 0.5f)});
        }
    auto texture = std::make_shared<Texture>(std::move(image));
    texture->name = "ParticleDot";
    auto dot = Sprite::Create(texture, {0, 0, Side, Side}, {0.5f, 0.5f}, Side);
    cached = dot;
    return dot;
}

} // namespace

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* system : GetObject().GetComponentsInChildren<ParticleSystem>(true))
        f(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        // A flag, not a count: playing twice before an update still gives one burst.
        s.burstPending_ = true;
        s.played_ = true;
    });
}

// StopEmitting cancels a waiting burst but lets living particles run out. played_ stays set, so
// destroyWhenFinished still takes effect after a stop.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
        s.burstPending_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear)
            s.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren)
        return burstPending_ || !particles_.empty();
    for (const ParticleSystem* system : GetObject().GetComponentsInChildren<ParticleSystem>(true))
        if (system->burstPending_ || !system->particles_.empty())
            return true;
    return false;
}

int ParticleSystem::SortingLayerValue() const {
    return SortingLayers::Of(GetScene()).GetLayerValueFromID(sortingLayerID);
}

void ParticleSystem::Awake() {
    // Without children: a child system decides by its own playOnAwake.
    if (playOnAwake)
        Play(false);
}

void ParticleSystem::EmitBurst() {
    const Vector3 origin = GetTransform().Position();
    for (int i = 0; i < burstCount; ++i) {
        const float angle = Random::Range(0.0f, 2 * Pi);
        const float speed = startSpeed * Random::Range(0.4f, 1.0f);
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
        p.color = startColor;
        p.size = startSize * Random::Range(0.5f, 1.0f);
        p.lifetime = startLifetime * Random::Range(0.6f, 1.0f);
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    const float dt = GetScene().GetTime().deltaTime;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= Gravity * gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    // Before the burst, so that new particles are first drawn at age 0 and unmoved. The order of
    // the rest is kept, oldest first.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (burstPending_) {
        burstPending_ = false;
        EmitBurst();
    }
    // Tested after the burst, whose particles then count as alive. Without played_, a system still
    // waiting for its first Play would be destroyed at once; living particles in child systems
    // also hold it back.
    if (destroyWhenFinished && played_ && !IsAlive(true))
        GetScene().Destroy(&GetObject());
}

const Sprite& ParticleSystem::ShownSprite() const {
    if (sprite)
        return *sprite;
    if (!dot_)
        dot_ = SharedDot();
    return *dot_;
}

const TextureBase* ParticleSystem::DisplayTexture() const {
    return ShownSprite().GetTexture().get();
}

std::vector<WorldQuad> ParticleSystem::Quads() const {
    const Sprite& shown = ShownSprite();
    const Bounds bounds = shown.GetBounds();
    // The sprite's longer side, so that dividing by it makes that side p.size long whatever the
    // sprite's own size.
    const float spriteSide = std::max(bounds.extents.x, bounds.extents.y) * 2;
    const bool withHalo = halo && halo->GetTexture() == shown.GetTexture();
    std::vector<WorldQuad> quads;
    quads.reserve(particles_.size() * (withHalo ? 2 : 1));
    auto emit = [&](const Sprite& cell, bool tinted) {
        const auto local = cell.LocalCorners();
        for (const Particle& p : particles_) {
            const float t = Clamp01(p.age / p.lifetime);
            // Shrinks to half size by the end of life: a particle of size 0.25 halfway through is
            // 0.25 * 0.75 = 0.1875 long.
            const float scale = p.size * (1 - 0.5f * t) / spriteSide;
            WorldQuad quad;
            for (std::size_t i = 0; i < 4; ++i)
                quad.corners[i] = p.position + Vector3(local[i] * scale);
            quad.uvs = cell.UVs();
            const float fade = 1 - t;
            quad.color =
                tinted ? Color{p.color.r, p.color.g, p.color.b, p.color.a * fade} : Color{1, 1, 1, fade};
            quads.push_back(quad);
        }
    };
    // All halos go before all particles, so no halo covers a neighbouring particle.
    if (withHalo)
        emit(*halo, false);
    emit(shown, true);
    return quads;
}

} // namespace engine
