/*
 * Drives an audio source through scene frames against the silent device, which keeps a record of
 * each accepted play. Time comes from the scene's fixed step, so lengths and positions are exact
 * and nothing waits on real playback. Tests change the source, run frames, then compare its state
 * with the device's records. The later ones cover what the scene does to a source: disabling,
 * activation, copying, destruction and volume fades.
 */
#include "engine/audio/AudioSource.h"

#include "TestClips.h"
#include "engine/audio/AudioFade.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/silent/SilentAudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace engine {
namespace {

using test::SilentClip;

// Frames of a quarter second, a one-second clip.
class AudioSourceTest : public ::testing::Test {
protected:
    // The fixed step sets how far a frame advances, which is why RunFrame can be given 0. One
    // frame runs before the test body, so the first play in a test is recorded at 0.25 s and not
    // at 0.
    AudioSourceTest() {
        scene.GetTime().fixedStep = 0.25f;
        scene.RunFrame(0);
        source->SetClip(song);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene.RunFrame(0);
    }

    // Members are initialised in this order, and each of the next three needs the scene. The
    // device reference relies on a new scene getting the silent backend, since Silent() is
    // dereferenced unchecked.
    Scene scene;
    SilentAudioDevice& device = *AudioSystem::Get(scene).Silent();
    Object* speaker = scene.CreateObject("Speaker", scene.CreateObject("Audio"));
    AudioSource* source = speaker->AddComponent<AudioSource>();
    std::shared_ptr<const AudioClip> song = SilentClip("song", 1.0f);
};

// For a clip that doesn't loop, framesPlaying is one less than its length in frames. The
// one-second clip takes 4 frames at pitch 1, so it still plays after 3; at pitch 2 it takes 2, at
// pitch 0.5 it takes 8.
struct LengthCase {
    const char* name;
    bool loop;
    float pitch;
    int framesPlaying; // after Play, the number of frames at whose end it still plays
};

void PrintTo(const LengthCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds the parameter without a second Test base, which TestWithParam would
// bring in beside the fixture's.
class AudioSourceLength : public AudioSourceTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(AudioSourceLength, PlaysForItsLengthOverItsPitch) {
    const LengthCase& c = GetParam();
    source->SetLoop(c.loop);
    source->SetPitch(c.pitch);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Frames(c.framesPlaying);
    EXPECT_TRUE(source->IsPlaying());
    // Position is measured in clip time, so pitch scales it: 7 frames at half pitch give 0.875 s.
    // The remainder matters to the looping case, where 9 frames are 2.25 s and the position has
    // wrapped to 0.25.
    EXPECT_FLOAT_EQ(source->PlaybackTime(),
                    std::fmod(0.25f * static_cast<float>(c.framesPlaying) * c.pitch, song->Length()));
    Frames(1);
    // This one further frame reaches the end of the clip, where only a looping source goes on.
    EXPECT_EQ(source->IsPlaying(), c.loop);
}

INSTANTIATE_TEST_SUITE_P(Clips, AudioSourceLength,
                         ::testing::Values(LengthCase{"NormalPitch", false, 1, 3},
                                           LengthCase{"DoublePitch", false, 2, 1},
                                           LengthCase{"HalfPitch", false, 0.5f, 7},
                                           LengthCase{"Looping", true, 1, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, APitchChangeKeepsWhatHasPlayed) {
    source->Play();
    Frames(2);
    source->SetPitch(2); // 0.5 s played; the other half takes a quarter second now
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, StopEndsItAndPlayStartsAgainFromTheStart) {
    source->Play();
    Frames(2);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlaybackTime(), 0);
    source->Play();
    Frames(1);
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.25f);
    // Play on a source that is already playing restarts the clip instead of being ignored.
    source->Play();
    EXPECT_EQ(source->PlaybackTime(), 0);
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(device.Records().empty());
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndAreRecorded) {
    auto pop = SilentClip("pop", 0.5f);
    auto ding = SilentClip("ding", 0.25f);
    source->SetVolume(0.8f);
    source->Play();
    Frames(1);
    // Set after the song has started, so the song's record keeps pitch 1 while both one-shots are
    // recorded at 0.5. The song also slows down: its remaining 0.75 s now takes 1.5 s, or 6
    // frames, so it outlasts the first check below.
    source->SetPitch(0.5f);
    source->PlayOneShot(pop, 0.5f);
    source->PlayOneShot(ding);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->PlayingOneShots(), 2);

    ASSERT_EQ(device.Records().size(), 3u);
    const AudioPlayRecord& first = device.Records()[0];
    EXPECT_EQ(first.time, 0.25);
    EXPECT_EQ(first.source, "Audio/Speaker");
    EXPECT_EQ(first.clip, "song");
    EXPECT_FALSE(first.oneShot);
    EXPECT_FLOAT_EQ(first.volume, 0.8f);
    EXPECT_FLOAT_EQ(first.pitch, 1);
    const AudioPlayRecord& popped = device.Records()[1];
    EXPECT_EQ(popped.time, 0.5);
    EXPECT_EQ(popped.clip, "pop");
    EXPECT_TRUE(popped.oneShot);
    // A one-shot's own volume multiplies the source's: 0.5 * 0.8 = 0.4. Without one, as for ding,
    // the source's 0.8 stands.
    EXPECT_FLOAT_EQ(popped.volume, 0.4f);
    EXPECT_FLOAT_EQ(popped.pitch, 0.5f);
    EXPECT_EQ(device.Records()[2].clip, "ding");
    EXPECT_FLOAT_EQ(device.Records()[2].volume, 0.8f);

    // At half pitch the quarter-second ding lasts half a second, the pop a whole one.
    Frames(2);
    EXPECT_EQ(source->PlayingOneShots(), 1);
    EXPECT_TRUE(source->IsPlaying());
    Frames(2);
    EXPECT_EQ(source->PlayingOneShots(), 0);
}

TEST_F(AudioSourceTest, OneShotsAreNotTheClipButStopWithTheSource) {
    source->PlayOneShot(song);
    source->PlayOneShot(song);
    // IsPlaying speaks for the source's clip alone; one-shots are counted separately, even when
    // they play the same clip.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlayingOneShots(), 2);
    source->Stop();
    EXPECT_EQ(source->PlayingOneShots(), 0);
}

// The expected limits are 0 to 1 for volume and 0 to 3 for pitch; values inside pass unchanged.
struct RangeCase {
    const char* name;
    bool volume; // else pitch
    float given;
    float held;
};

void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << c.name;
}

class AudioSourceRange : public AudioSourceTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(AudioSourceRange, HoldsSettingsWithinTheirRange) {
    const RangeCase& c = GetParam();
    if (c.volume)
        source->SetVolume(c.given);
    else
        source->SetPitch(c.given);
    EXPECT_EQ(c.volume ? source->Volume() : source->Pitch(), c.held);
    source->Play();
    // A play counts as started even at volume 0 or pitch 0, and the device must be given the
    // limited value, not the one passed to the setter.
    ASSERT_EQ(device.Records().size(), 1u);
    EXPECT_EQ(c.volume ? device.Records()[0].volume : device.Records()[0].pitch, c.held);
}

// Comparisons with NaN are false, so a check such as "below zero" lets it through. The volume must
// still come out as 0.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Values, AudioSourceRange,
                         ::testing::Values(RangeCase{"VolumeBelowZero", true, -0.5f, 0},
                                           RangeCase{"VolumeInRange", true, 0.3f, 0.3f},
                                           RangeCase{"VolumeAboveOne", true, 1.7f, 1},
                                           RangeCase{"VolumeNaN", true, NaN, 0},
                                           RangeCase{"PitchNegative", false, -1, 0},
                                           RangeCase{"PitchInRange", false, 2.5f, 2.5f},
                                           RangeCase{"PitchTooHigh", false, 9, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, ADifferentClipStopsTheSourceTheSameClipDoesNot) {
    source->Play();
    source->SetClip(song);
    EXPECT_TRUE(source->IsPlaying());
    source->SetClip(SilentClip("other", 1));
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourceIsSilentAndRefusesToPlay) {
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    // Capture starts after the source is disabled, so the two warnings belong to the refused Play
    // and PlayOneShot. The single record is from the play before that.
    test::LogCapture log;
    source->Play();
    source->PlayOneShot(song);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(device.Records().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeItBecomesActive) {
    Object* holder = scene.CreateObject("Jingle");
    // Inactive while the clip and the flag are set, so the first activation finds both in place.
    // Each of the two activations then adds one record.
    holder->SetActive(false);
    auto* jingle = holder->AddComponent<AudioSource>();
    jingle->SetClip(song);
    jingle->SetPlayOnAwake(true);
    holder->SetActive(true);
    EXPECT_TRUE(jingle->IsPlaying());
    holder->SetActive(false);
    EXPECT_FALSE(jingle->IsPlaying());
    holder->SetActive(true);
    ASSERT_EQ(device.Records().size(), 2u);
    EXPECT_EQ(device.Records()[1].source, "Jingle");
}

TEST_F(AudioSourceTest, ACopyHasTheSettingsButPlaysNothing) {
    source->SetVolume(0.25f);
    source->SetLoop(true);
    source->Play();
    Object* copy = scene.Instantiate(*speaker, nullptr);
    auto* copied = copy->GetComponent<AudioSource>();
    // Equal pointers: the copy shares the clip's samples and doesn't duplicate them.
    EXPECT_EQ(copied->Clip(), song);
    EXPECT_EQ(copied->Volume(), 0.25f);
    EXPECT_TRUE(copied->Loop());
    EXPECT_FALSE(copied->IsPlaying());
    copied->Play();
    // Stopping the first source must leave the copy playing, which shows that playback state is
    // held per source.
    source->Stop();
    EXPECT_TRUE(copied->IsPlaying());
}

TEST_F(AudioSourceTest, AVolumeFadeEndsAndStopsTheSource) {
    source->SetVolume(1);
    source->Play();
    // Linear easing makes the halfway volume exactly 0.5 after one of the two frames. The song
    // lasts four frames, so it is the completion callback that ends it, in the same frame in which
    // the volume reaches 0.
    FadeVolume(*source, 0, 0.5f).SetEase(Ease::Linear).OnComplete([this] { source->Stop(); });
    Frames(1);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_EQ(source->Volume(), 0);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AFadeOfADestroyedSourceIsDropped) {
    source->Play();
    bool completed = false;
    FadeVolume(*source, 0, 0.5f).OnComplete([&] { completed = true; });
    EXPECT_TRUE(TweenEngine::Get(scene).IsTweening(source));
    scene.Destroy(speaker);
    // Three frames are 0.75 s, longer than the half-second fade, so a fade that had survived the
    // destruction would have completed by now.
    Frames(3);
    EXPECT_FALSE(completed);
    EXPECT_EQ(TweenEngine::Get(scene).ActiveCount(), 0u);
}

} // namespace
} // namespace engine
