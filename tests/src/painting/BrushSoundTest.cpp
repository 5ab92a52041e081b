#include "engine/audio/AudioSystem.h"
#include "engine/audio/silent/SilentAudioDevice.h"
#include "tests/src/painting/PaintBoardFixture.h"

#include <vector>

namespace tintwell::test {
namespace {

// The three moments at which the paint board drives the brush sound: the stroke start, each drawn
// point, and every frame, when a lifted or resting finger stops it.
class BrushSoundTest : public PaintBoardFixture {
protected:
    BrushSoundTest() {
        // A step just under 0.04 s, so that five resting frames are a hair under 0.2 seconds.
        scene.GetTime().fixedStep = 0.04f;
        asset = AddBrush("Marker", true);
        asset->hasSound = true;
        asset->brushSound =
            std::make_shared<engine::AudioClip>("Marker", 1, 8000, std::vector<std::int16_t>(80000));
        asset->minDrawDistance = 0.05f;
        Open();
        Select("Marker");
    }
    engine::AudioSource& Source() const { return *audio->brushesAudioSource; }
    int Plays() {
        int plays = 0;
        for (const auto& record : engine::AudioSystem::Get(scene).Silent()->Records())
            plays += record.clip == "Marker" && !record.oneShot;
        return plays;
    }
    void Rest(int frames) {
        for (int i = 0; i < frames; ++i)
            Frame();
    }

    std::shared_ptr<PaintBrushAsset> asset;
};

TEST_F(BrushSoundTest, AStrokeStartsTheSoundAtFullSpeed) {
    Down({-0.3f, -0.3f});
    EXPECT_TRUE(Source().IsPlaying());
    EXPECT_FLOAT_EQ(Source().Volume(), 1);
    EXPECT_FLOAT_EQ(Source().Pitch(), 1);
}

TEST_F(BrushSoundTest, ARestLongerThanAFifthOfASecondStopsTheSoundAndAShorterOneDoesNot) {
    Down({-0.3f, -0.3f});
    Move({-0.2f, -0.3f});
    Rest(1); // the first resting frame starts the clock
    Rest(5); // 0.2 seconds, a hair under
    EXPECT_TRUE(Source().IsPlaying());
    Rest(1);
    Frame();
    EXPECT_FALSE(Source().IsPlaying());
    Move({0.1f, -0.3f}); // the next drawn point starts it again
    EXPECT_TRUE(Source().IsPlaying());
}

TEST_F(BrushSoundTest, ASkippedMoveDoesNotRestartAStoppedSound) {
    Down({-0.3f, -0.3f});
    Rest(10);
    ASSERT_FALSE(Source().IsPlaying());
    Move({-0.29f, -0.3f}); // closer than the spacing
    EXPECT_FALSE(Source().IsPlaying());
}

TEST_F(BrushSoundTest, LiftingTheFingerStopsTheSoundInTheFrameTheTouchEnds) {
    Down({-0.3f, -0.3f});
    Move({-0.1f, -0.3f});
    ASSERT_TRUE(Source().IsPlaying());
    Up({-0.1f, -0.3f}); // the touch is listed as ended in this frame
    Frame();
    EXPECT_FALSE(Source().IsPlaying());
}

TEST_F(BrushSoundTest, ABrushThatPlaysOnlyAtTheStartPlaysOncePerStrokeAndIsNotStopped) {
    asset->doNotPlayWhilePainting = true;
    asset->brushSound =
        std::make_shared<engine::AudioClip>("Marker", 1, 8000, std::vector<std::int16_t>(2400));
    Stroke({-0.3f, -0.3f}, {0.3f, -0.3f}, 2); // 0.16 seconds of a 0.3-second sound
    Frame();
    EXPECT_EQ(Plays(), 1);
    EXPECT_TRUE(Source().IsPlaying()) << "the sound plays to its end";
    EXPECT_FLOAT_EQ(Source().Volume(), 1);
    Rest(5);
    Stroke({-0.3f, 0.3f}, {0.3f, 0.3f}, 2);
    EXPECT_EQ(Plays(), 2);
}

} // namespace
} // namespace tintwell::test
