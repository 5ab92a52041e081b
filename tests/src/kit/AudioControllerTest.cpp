/*
 * Runs an AudioController in a small scene and checks which sources it makes, when they play and
 * at what volume and pitch. The fixture wires the controller to stored preferences and a paint
 * brush, then runs one frame so that its start code creates the sources. From there the tests call
 * the controller directly and read the result from the source objects, or from the play records of
 * the silent audio device. Fades need further frames, while other volume changes and play
 * decisions show as soon as the call returns.
 */
#include "kit/audio/AudioController.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/silent/SilentAudioDevice.h"
#include "engine/core/Scene.h"
#include "painting/ShaderBasedBrush.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tintwell {
namespace {

// The samples are all zero, 8000 for a second, so the default of 10 seconds gives 80000 of them.
// That is far longer than the frames run in these tests, so a source that stops was stopped by the
// controller and did not reach the end of its clip. Two calls with the same name still give two
// different clip objects.
std::shared_ptr<const engine::AudioClip> Clip(const char* name, float seconds = 10) {
    return std::make_shared<engine::AudioClip>(
        name, 1, 8000, std::vector<std::int16_t>(static_cast<std::size_t>(8000 * seconds)));
}

class AudioControllerTest : public ::testing::Test {
protected:
    // The preferences must be assigned before the closing Frame(), because the controller starts
    // in that frame. After it the effects and brush sources exist, and a test can use them
    // straight away.
    AudioControllerTest() {
        scene.GetTime().fixedStep = 1.0f / 60;
        engine::Object* object = scene.CreateObject("Audio");
        prefs = object->AddComponent<PlayerPrefsController>(
            std::make_shared<engine::PreferenceStore>(engine::DataFolder(folder.Path())));
        audio = object->AddComponent<AudioController>();
        audio->playerPrefsController = prefs;
        brushAsset->hasSound = true;
        brushAsset->brushSound = Clip("Crayon");
        brushAsset->minPitch = 0.8f;
        brushAsset->maxPitch = 1.2f;
        brush = scene.CreateObject("Crayon")->AddComponent<ShaderBasedBrush>();
        brush->brushAsset = brushAsset;
        Frame();
    }
    // One frame is 1/60 of a second, so a test can count a delay in frames: 0.5 seconds is 30 of
    // them.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            scene.RunFrame(1.0f / 60);
    }
    // Dereferences a source that exists only once the controller has started, which the
    // constructor's frame ensures.
    engine::AudioSource& BrushSource() { return *audio->brushesAudioSource; }
    const std::vector<engine::AudioPlayRecord>& Played() {
        return engine::AudioSystem::Get(scene).Silent()->Records();
    }

    engine::test::TempFolder folder;
    engine::Scene scene;
    PlayerPrefsController* prefs;
    AudioController* audio;
    // The brush and the fixture share this asset, so a test can change its sound settings after
    // the brush was set up and the next controller call sees the change.
    std::shared_ptr<PaintBrushAsset> brushAsset = std::make_shared<PaintBrushAsset>();
    ShaderBasedBrush* brush;
};

TEST_F(AudioControllerTest, StartMakesTheEffectsAndBrushSourcesUnlessOneIsAlreadyThere) {
    ASSERT_NE(audio->effectsAudioSource.Get(), nullptr);
    ASSERT_NE(audio->brushesAudioSource.Get(), nullptr);
    // The two sources the controller makes for itself count among the music sources too. Music
    // added later therefore begins at index 2.
    EXPECT_EQ(audio->musicAudioSources.size(), 2u);
    for (engine::AudioSource* source : {audio->effectsAudioSource.Get(), audio->brushesAudioSource.Get()}) {
        EXPECT_FALSE(source->Loop());
        EXPECT_FALSE(source->PlayOnAwake());
        EXPECT_FLOAT_EQ(source->Volume(), 1);
        EXPECT_EQ(source->Clip(), nullptr);
    }
    engine::Object* other = scene.CreateObject("Other");
    auto* supplied = other->AddComponent<AudioController>();
    // One supplied source is enough to keep the controller from making either of the two: the
    // effects source stays null and the music list stays empty. It has to be set before the frame
    // in which this second controller starts.
    supplied->brushesAudioSource = other->AddComponent<engine::AudioSource>();
    Frame();
    EXPECT_EQ(supplied->effectsAudioSource.Get(), nullptr);
    EXPECT_TRUE(supplied->musicAudioSources.empty());
}

// With the master level at 0.5 every music volume is shifted down by 0.5, and a source that falls below
// the threshold is stopped.
struct MusicCase {
    const char* name;
    float requested;
    // Expected volume after the shift, held at 0 when the shift would take it below: 0.75 gives
    // 0.25, while 0.2 would give -0.3 and ends at 0.
    float volume;
    bool playing;
};

// Each case gets a new scene and controller from the base fixture, so no volume or playing state
// carries over from the case before.
class MusicVolumeTest : public AudioControllerTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MusicVolumeTest, FollowsTheMasterLevelAndTheStopThreshold) {
    auto music = Clip("Animals");
    audio->AddMusicSound(music);
    // AddMusicSound appends its source, so the newest one is at the back. It is looping but silent
    // until a volume update starts it.
    engine::AudioSource* source = audio->musicAudioSources.back().Get();
    EXPECT_TRUE(source->Loop());
    EXPECT_FALSE(source->IsPlaying());
    // Starts the music at full level first. Without this the cases that expect silence would pass
    // on a source that had never played, and the stop would go untested.
    audio->UpdateMusicVolume(music, 1, true);
    audio->UpdateMusicVolume(music, GetParam().requested, true);
    EXPECT_NEAR(source->Volume(), GetParam().volume, 1e-5f);
    EXPECT_EQ(source->IsPlaying(), GetParam().playing);
}

// The stop threshold lies above 0 and no higher than 0.02: a request of 0.5 is shifted to 0 and
// stops the source, while 0.52 is shifted to 0.02 and keeps it playing.
INSTANTIATE_TEST_SUITE_P(Cases, MusicVolumeTest,
                         ::testing::Values(MusicCase{"full", 1, 0.5f, true},
                                           MusicCase{"threeQuarters", 0.75f, 0.25f, true},
                                           MusicCase{"half", 0.5f, 0, false},
                                           MusicCase{"low", 0.2f, 0, false},
                                           MusicCase{"justAboveThreshold", 0.52f, 0.02f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioControllerTest, MutedMusicIsNeverStartedButStillStopped) {
    auto music = Clip("Space");
    audio->AddMusicSound(music);
    engine::AudioSource* source = audio->musicAudioSources.back().Get();
    audio->UpdateMusicVolume(music, 1, true);
    ASSERT_TRUE(source->IsPlaying());
    // Here true means muted, as it does for the sound effects status.
    prefs->SetMusicStatus(true);
    // A request of 0.1 falls below the threshold after the shift. The mute blocks only starting,
    // so the stop still goes through.
    audio->UpdateMusicVolume(music, 0.1f, true);
    EXPECT_FALSE(source->IsPlaying());
    // The same call started the source before the mute was set; now it must leave it stopped.
    audio->UpdateMusicVolume(music, 1, true);
    EXPECT_FALSE(source->IsPlaying());
    audio->UpdateMusicVolume(Clip("Unknown"), 1, true); // a clip never added: nothing
}

TEST_F(AudioControllerTest, UnmutingMusicStartsEverySourceTheControllerMade) {
    audio->AddMusicSound(Clip("Food"));
    // Gives the brush source a clip, which it keeps after being stopped. This is what lets the
    // unmute below start it again.
    audio->PlayBrushSound(brush, 0.5f);
    audio->ChangeMusicMuteStatus(true);
    for (const auto& source : audio->musicAudioSources)
        EXPECT_FALSE(source->IsPlaying());
    // Unmuting plays the whole list of sources, including the controller's own two, and does not
    // ask which of them were playing before the mute.
    audio->ChangeMusicMuteStatus(false);
    EXPECT_TRUE(audio->musicAudioSources[2]->IsPlaying());
    EXPECT_TRUE(BrushSource().IsPlaying()) << "the brush source plays its last clip";
    EXPECT_FALSE(audio->effectsAudioSource->IsPlaying()) << "a source without a clip stays silent";
}

TEST_F(AudioControllerTest, EffectsPlayAsOneShotsUnlessMutedAtTheTimeOfTheCall) {
    audio->PlayEffectSound(Clip("Pop"));
    prefs->SetSoundEffectsStatus(true);
    // The mute is read when the call is made. This effect is dropped and not held back, so lifting
    // the mute on the next line does not bring it out.
    audio->PlayEffectSound(Clip("Click"));
    prefs->SetSoundEffectsStatus(false);
    audio->PlayEffectSound(Clip("Sparkle"));
    std::vector<std::string> clips;
    // Only one-shot records are kept, so an effect played as the source's own clip would be
    // missing from the list and fail the comparison.
    for (const auto& record : Played())
        if (record.oneShot)
            clips.push_back(record.clip);
    EXPECT_EQ(clips, (std::vector<std::string>{"Pop", "Sparkle"}));
}

// The brush sound's volume follows the speed; its pitch moves from the asset's towards 1 as the speed rises.
struct BrushSoundCase {
    const char* name;
    float speed;
    float volume;
    float pitch;
};

class BrushSoundLevelTest : public AudioControllerTest,
                            public ::testing::WithParamInterface<BrushSoundCase> {};

TEST_P(BrushSoundLevelTest, VolumeAndPitchFollowTheSpeed) {
    audio->PlayBrushSound(brush, GetParam().speed);
    // Holds for the negative speed as well: the volume is 0 there, yet the source is playing.
    EXPECT_TRUE(BrushSource().IsPlaying());
    EXPECT_EQ(BrushSource().Clip(), brushAsset->brushSound);
    EXPECT_NEAR(BrushSource().Volume(), GetParam().volume, 1e-5f);
    EXPECT_NEAR(BrushSource().Pitch(), GetParam().pitch, 1e-5f);
}

// The asset's pitches are 0.8 and 1.2. Above the threshold the pitch starts from the maximum: at
// 0.5 it is 1.2 - 0.2 × 0.5 = 1.1. At 0.3 and below it starts from the minimum: 0.8 + 0.2 × 0.3 =
// 0.86, and 0.84 at 0.2. The threshold itself belongs to the lower range. A speed of -1 counts as
// 0, giving volume 0 and pitch 0.8.
INSTANTIATE_TEST_SUITE_P(Cases, BrushSoundLevelTest,
                         ::testing::Values(BrushSoundCase{"full", 1, 1, 1},
                                           BrushSoundCase{"fast", 0.5f, 0.5f, 1.1f},
                                           BrushSoundCase{"atThreshold", 0.3f, 0.3f, 0.86f},
                                           BrushSoundCase{"slow", 0.2f, 0.2f, 0.84f},
                                           BrushSoundCase{"negative", -1, 0, 0.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioControllerTest, AMutedBrushOrABrushWithoutSoundStopsTheBrushSource) {
    audio->PlayBrushSound(brush, 1);
    // The flag is read at the next play call, which stops the sound already running.
    brushAsset->hasSound = false;
    audio->PlayBrushSound(brush, 1);
    EXPECT_FALSE(BrushSource().IsPlaying());
    // Restores the sound so that the mute is the only thing left that can keep the brush silent.
    brushAsset->hasSound = true;
    audio->ChangeEffectsSoundStatus(true);
    EXPECT_TRUE(audio->brushesAreMutes);
    audio->PlayBrushSound(brush, 1);
    EXPECT_FALSE(BrushSource().IsPlaying());
}

TEST_F(AudioControllerTest, EffectsMutedBeforeTheStartDoNotSilenceTheBrush) {
    // Writes the stored preference without going through ChangeEffectsSoundStatus, the call that
    // raises brushesAreMutes in the test above. The preference alone does not keep the brush from
    // playing.
    prefs->SetSoundEffectsStatus(true);
    audio->PlayBrushSound(brush, 1);
    EXPECT_TRUE(BrushSource().IsPlaying());
}

TEST_F(AudioControllerTest, StoppingFadesOverTheFadeDelayThenStopsAndIsNotCancelled) {
    // Half a second is 30 frames. After 15 of them the fade is midway, so the volume must lie
    // strictly between 0 and 1.
    brushAsset->fadeDelay = 0.5f;
    audio->PlayBrushSound(brush, 1);
    audio->StopBrusheSound(brush);
    Frame(15); // a quarter of a second
    EXPECT_TRUE(BrushSource().IsPlaying());
    EXPECT_GT(BrushSource().Volume(), 0);
    EXPECT_LT(BrushSource().Volume(), 1);
    audio->PlayBrushSound(brush, 1); // a new stroke while the fade runs
    // 15 + 20 = 35 frames pass the end of the 30-frame fade. The play call in between neither
    // cancels it nor begins it anew, so the source ends stopped at volume 0.
    Frame(20);
    EXPECT_FALSE(BrushSource().IsPlaying());
    EXPECT_FLOAT_EQ(BrushSource().Volume(), 0);
    // With the fade finished, nothing pulls the volume down any more, and the level of this call
    // holds.
    audio->PlayBrushSound(brush, 0.6f); // the next point starts it again
    EXPECT_TRUE(BrushSource().IsPlaying());
    EXPECT_FLOAT_EQ(BrushSource().Volume(), 0.6f);
}

TEST_F(AudioControllerTest, ABrushThatPlaysOnlyAtTheStrokeStartIsNotFaded) {
    // With this flag StopBrusheSound leaves the source alone: 30 frames later it is still playing
    // at its full volume and is left to run out by itself.
    brushAsset->doNotPlayWhilePainting = true;
    audio->PlayBrushSound(brush, 1);
    audio->StopBrusheSound(brush);
    Frame(30);
    EXPECT_TRUE(BrushSource().IsPlaying());
    EXPECT_FLOAT_EQ(BrushSource().Volume(), 1);
}

} // namespace
} // namespace tintwell
