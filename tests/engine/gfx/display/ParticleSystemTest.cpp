/*
 * Runs particle systems through scene frames of a fixed step and checks how long a burst lives,
 * what stopping and finishing do, and how particles are drawn. Effect makes a system on its own
 * object and Frames moves the scene on; the drawing tests render the burst through a software
 * renderer instead. Time is counted in frames: a lifetime of 0.5 at a step of 1/60 is 30 of them.
 */
#include "engine/gfx/ParticleSystem.h"

#include "DisplayFixture.h"
#include "SoftwareFrame.h"
#include "engine/core/Random.h"

#include <cmath>

namespace engine::test {
namespace {

class ParticleSystemTest : public DisplayFixture {
protected:
    ParticleSystemTest() {
        // A fixed seed gives the same random numbers on each run.
        Random::InitState(7);
        scene.GetTime().fixedStep = 1.0f / 60.0f;
    }

    ParticleSystem* Effect(bool destroyWhenFinished) {
        Object* o = scene.CreateObject("Effect");
        auto* p = o->AddComponent<ParticleSystem>();
        p->destroyWhenFinished = destroyWhenFinished;
        p->startLifetime = 0.5f;
        return p;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.RunFrame(0);
    }
};

TEST_F(ParticleSystemTest, PlaysABurstOnAwakeThatDiesAfterItsLifetime) {
    ParticleSystem* p = Effect(false);
    EXPECT_TRUE(p->IsAlive());
    Frames(1);
    EXPECT_EQ(p->ParticleCount(), p->burstCount);
    // 32 frames in all, two past the 30 of the lifetime.
    Frames(31);
    EXPECT_FALSE(p->IsAlive());
    EXPECT_EQ(p->ParticleCount(), 0);
    p->Play();
    Frames(1);
    EXPECT_EQ(p->ParticleCount(), p->burstCount);
}

TEST_F(ParticleSystemTest, StopClearsTheLiveParticlesOfItAndItsChildren) {
    ParticleSystem* p = Effect(false);
    Object* child = scene.CreateObject("Child", &p->GetObject());
    ParticleSystem* inner = child->AddComponent<ParticleSystem>();
    Frames(1);
    // Without live particles here, the zero expected after Stop would prove nothing.
    ASSERT_GT(inner->ParticleCount(), 0);
    p->Stop();
    EXPECT_FALSE(p->IsAlive());
    EXPECT_EQ(inner->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, DestroysItsObjectOnceFinishedWhenAsked) {
    // Handles, since a plain pointer could not tell that its object was destroyed.
    Handle<Object> kept = &Effect(true)->GetObject();
    Handle<Object> stays = &Effect(false)->GetObject();
    // 10 frames fall within the lifetime of 30; the 25 that follow bring the total to 35.
    Frames(10);
    EXPECT_TRUE(kept);
    Frames(25);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(stays);
}

TEST_F(ParticleSystemTest, TheStartColourSetAfterPlayingColoursTheBurst) {
    auto& renderer = Renderer::Install(scene, RenderBackend::CreateSoftware(ScreenWidth, ScreenHeight));
    ParticleSystem* p = Effect(false);
    p->startColor = {1, 0, 0, 1};
    p->startSize = 3;
    // With no speed and no gravity the particles stay where they start, round screen (100, 50).
    p->startSpeed = 0;
    p->gravityModifier = 0;
    const Image frame = Shot(scene, renderer);
    const Rgba8 centre = frame.GetPixel(100, 50);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 30);
    EXPECT_TRUE(PixelNear(frame, 20, 20, Black));
    const DrawBatch& batch = renderer.LastFrame().Batches().back();
    // Four vertices for each particle, all in the frame's last batch.
    EXPECT_EQ(batch.vertices.size(), static_cast<std::size_t>(4 * p->burstCount));
}

TEST_F(ParticleSystemTest, AHaloOfTheSpritesTextureShowsUntintedRoundEveryParticle) {
    // A small disc on the left cell, a larger one, the halo, on the right.
    Image cells(64, 32, {255, 255, 255, 0});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Distance from the pixel's centre to the middle of its 32-pixel cell.
            const float r = std::hypot(x + 0.5f - 16, y + 0.5f - 16);
            if (r < 6)
                cells.SetPixel(x, y, {255, 255, 255, 255});
            // Not an else: the halo is a full disc, solid behind the fill too, so red at the
            // centre means that the fill is drawn over it.
            if (r < 14)
                cells.SetPixel(x + 32, y, {255, 255, 255, 255});
        }
    auto texture = std::make_shared<Texture>(std::move(cells));
    auto& renderer = Renderer::Install(scene, RenderBackend::CreateSoftware(ScreenWidth, ScreenHeight));
    ParticleSystem* p = Effect(false);
    p->sprite = Sprite::Create(texture, {0, 0, 32, 32}, {0.5f, 0.5f}, 32);
    p->halo = Sprite::Create(texture, {32, 0, 32, 32}, {0.5f, 0.5f}, 32);
    p->startColor = {1, 0, 0, 1};
    p->startSize = 6; // 60 pixels: every fill within 11 pixels of the centre, every halo beyond 13
    p->startSpeed = 0;
    p->gravityModifier = 0;
    const Image frame = Shot(scene, renderer);
    EXPECT_TRUE(PixelNear(frame, 100, 50, Red, 30));
    // 12 pixels out lies between the fill's radius, 6 / 32 × 60 = 11.25, and the halo's, 14 / 32 ×
    // 60 = 26.25. White here means that the red start colour leaves the halo alone.
    EXPECT_TRUE(PixelNear(frame, 112, 50, {255, 255, 255, 255}, 30));
    EXPECT_TRUE(PixelNear(frame, 130, 50, Black));
}

} // namespace
} // namespace engine::test
