/*
 * Covers how a scene gets its audio system and what the OpenAL backend does with real sources. The
 * first Get or Create for a scene settles the backend, and later calls return the same system. If
 * OpenAL can't open the requested output, the system falls back to the silent device and sources
 * still work. The OpenAL tests run in real time, so they use long or looping clips and compare
 * positions with bounds, not exact values.
 */
#include "engine/audio/AudioSystem.h"

#include "TestClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/silent/SilentAudioDevice.h"
#include "engine/audio/vorbis/OggVorbisStream.h"
#include "engine/core/Scene.h"
#include "tests/support/LogCapture.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::HasSubstr;

// OpenAL Soft's null output: a real device that plays into nothing, so the OpenAL path runs headless.
// Set before OpenAL first starts, which is in a test body.
const bool nullOutput = ::setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// Looks for a part of the message, so the wording around it can change without breaking the tests.
bool Logged(const test::LogCapture& log, LogLevel level, const std::string& part) {
    for (const auto& line : log.Lines())
        if (line.level == level && line.message.find(part) != std::string::npos)
            return true;
    return false;
}

TEST(AudioSystem, TheSceneGetsTheSilentDeviceUnlessAskedOtherwise) {
    Scene scene;
    AudioSystem& audio = AudioSystem::Get(scene);
    EXPECT_EQ(&AudioSystem::Get(scene), &audio);
    EXPECT_EQ(audio.Backend(), AudioBackend::Silent);
    EXPECT_NE(audio.Silent(), nullptr);
    EXPECT_EQ(audio.Device().Name(), "silent");
}

TEST(AudioSystem, WithoutAnOpenAlDeviceItFallsBackToSilenceWithAWarning) {
    Scene scene;
    test::LogCapture log;
    AudioSystem& audio = AudioSystem::Create(scene, {AudioBackend::OpenAL, "Tintwell: no such output"});
    EXPECT_EQ(audio.Backend(), AudioBackend::Silent);
    ASSERT_NE(audio.Silent(), nullptr);
    EXPECT_TRUE(Logged(log, LogLevel::Warning, "no output device named 'Tintwell: no such output'"));
    // The fallback counts as a warning only, as the game can go on without sound.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    auto* source = scene.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->SetClip(test::SilentClip("song", 1));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}

TEST(AudioSystem, ASecondCreateKeepsTheFirstDevice) {
    Scene scene;
    AudioSystem& first = AudioSystem::Get(scene);
    test::LogCapture log;
    // The earlier Get has already settled on silence, so this request for OpenAL changes nothing
    // but the log. Code that wants a particular backend has to call Create before anything calls
    // Get.
    EXPECT_EQ(&AudioSystem::Create(scene, {AudioBackend::OpenAL, ""}), &first);
    EXPECT_EQ(first.Backend(), AudioBackend::Silent);
    EXPECT_TRUE(Logged(log, LogLevel::Warning, "exists already"));
}

TEST(AudioSystem, OpenAlPlaysSourcesAndOneShots) {
    // The variable is set without overwriting, so a driver chosen in the environment stays in
    // force, and setenv reports success in that case too.
    ASSERT_TRUE(nullOutput);
    Scene scene;
    AudioSystem& audio = AudioSystem::Create(scene, {AudioBackend::OpenAL, ""});
    // The fallback to silence would let some checks below pass without touching OpenAL, so the
    // test is skipped instead.
    if (audio.Backend() != AudioBackend::OpenAL)
        GTEST_SKIP() << "OpenAL Soft opened no device, not even its null output";
    EXPECT_THAT(audio.Device().Name(), HasSubstr("OpenAL"));

    // Thirty seconds is far longer than the test runs; even at pitch 1.5 the song lasts 20 s.
    // Nothing ends by itself between the checks.
    auto song = test::SilentClip("song", 30, 2);
    auto pop = test::SilentClip("pop", 30);
    auto* music = scene.CreateObject("Music")->AddComponent<AudioSource>();
    auto* effects = scene.CreateObject("Effects")->AddComponent<AudioSource>();
    music->SetClip(song);
    music->SetLoop(true);
    music->SetVolume(0.5f);
    music->SetPitch(1.5f);
    music->Play();
    effects->PlayOneShot(pop, 0.5f);
    effects->PlayOneShot(pop);
    scene.RunFrame(0.016f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(effects->IsPlaying());
    EXPECT_EQ(effects->PlayingOneShots(), 2);
    EXPECT_EQ(music->PlayingOneShots(), 0);

    // The shared one-shot sources are taken over, oldest first, when every one is busy.
    for (int i = 0; i < 10; ++i)
        music->PlayOneShot(pop);
    // Eight one-shot sources serve the whole system. Two are held by effects, so the first six of
    // these ten fill the rest. The seventh and eighth take over the two from effects, being the
    // oldest, and the last two replace the oldest from music.
    EXPECT_EQ(music->PlayingOneShots() + effects->PlayingOneShots(), 8);
    EXPECT_EQ(effects->PlayingOneShots(), 0);

    music->SetPlaybackTime(10);
    // Only a lower bound, because the device may play on between the two calls.
    EXPECT_GE(music->PlaybackTime(), 10.0f);
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(music->PlayingOneShots(), 0);
    EXPECT_EQ(music->PlaybackTime(), 0);
}

TEST(AudioSystem, OpenAlStreamsAClipWhileItPlays) {
    ASSERT_TRUE(nullOutput);
    Scene scene;
    AudioSystem& audio = AudioSystem::Create(scene, {AudioBackend::OpenAL, ""});
    if (audio.Backend() != AudioBackend::OpenAL)
        GTEST_SKIP() << "OpenAL Soft opened no device, not even its null output";
    test::LogCapture log;
    const auto song = StreamOggVorbis(
        std::filesystem::path(TINTWELL_SOURCE_DIR) / "tests/engine/audio/fixtures/tone-stereo.ogg", "song");
    auto* music = scene.CreateObject("Music")->AddComponent<AudioSource>();
    music->SetClip(song);
    // The fixture lasts a quarter of a second, so without looping it could run out between the
    // checks.
    music->SetLoop(true);
    music->Play();
    scene.RunFrame(0.016f);
    EXPECT_TRUE(music->IsPlaying());
    music->SetPlaybackTime(0.05f);
    // Seeking lands on a whole frame: 0.05 s is frame 1102.5, and starting at 1102 reads slightly
    // under 0.05. Hence the allowance of one frame.
    EXPECT_GE(music->PlaybackTime(), 0.05f - 1.0f / 22050) << "to the frame";
    // The position is a time within the clip, so it stays below the length however often the
    // stream has looped.
    EXPECT_LT(music->PlaybackTime(), song->Length());
    scene.RunFrame(0.016f);
    EXPECT_TRUE(music->IsPlaying());

    // A streamed clip as a one-shot is decoded whole for it.
    music->PlayOneShot(song);
    EXPECT_EQ(music->PlayingOneShots(), 1);

    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(music->PlaybackTime(), 0);
    music->Play();
    EXPECT_TRUE(music->IsPlaying()) << "a stopped stream starts again";
    scene.RunFrame(0.016f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
} // namespace engine
