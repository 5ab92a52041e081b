/*
 * Checks decoding to 16-bit samples, by calling the Ogg Vorbis decoder directly and by going
 * through the loader, which picks a format from the bytes. The intact fixture is compared with
 * sines rather than stored samples. Malformed streams come from that same fixture by flipping
 * bytes and then cutting its length, and each has to end in an AudioClipError with the clip's name
 * and the reason. WAV input is built in memory and written to a temporary folder where a path is
 * needed.
 */
#include "WavBuilder.h"
#include "engine/audio/AudioClipError.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/vorbis/OggVorbisDecoder.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

#include <cmath>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>

namespace engine {
namespace {

using ::testing::HasSubstr;

const std::filesystem::path fixtures =
    std::filesystem::path(TINTWELL_SOURCE_DIR) / "tests/engine/audio/fixtures";

std::vector<std::uint8_t> ReadFixture(const char* name) {
    return test::ReadFileBytes(fixtures / name);
}

// Correlation of one channel with a sine of this frequency starting at phase 0, and its RMS level.
struct ChannelMatch {
    double correlation;
    double rms;
};

// The clip must be interleaved stereo, as the index steps by two. Dividing by the root of both
// energies makes the correlation independent of loudness, so 1 means the same shape and phase; the
// RMS then checks the level. A silent channel gives 0/0, a NaN, which fails the greater-than
// checks.
ChannelMatch MatchSine(const AudioClip& clip, int channel, double frequency) {
    double dot = 0, own = 0, reference = 0;
    for (std::size_t i = 0; i < clip.FrameCount(); ++i) {
        double s = clip.Samples()[i * 2 + static_cast<std::size_t>(channel)] / 32768.0;
        double r = std::sin(2 * 3.14159265358979 * frequency * static_cast<double>(i) / clip.SampleRate());
        dot += s * r;
        own += s * s;
        reference += r * r;
    }
    return {dot / std::sqrt(own * reference), std::sqrt(own / static_cast<double>(clip.FrameCount()))};
}

TEST(OggVorbisDecoder, DecodesTheStereoFixture) {
    auto clip = DecodeOggVorbis(ReadFixture("tone-stereo.ogg"), "tone");
    EXPECT_EQ(clip->Name(), "tone");
    ASSERT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 22050);
    // A quarter second at 22050 Hz is 5512.5 frames, and the fixture holds the 5512 whole ones.
    EXPECT_EQ(clip->FrameCount(), 5512u);
    ChannelMatch left = MatchSine(*clip, 0, 440);
    ChannelMatch right = MatchSine(*clip, 1, 880);
    EXPECT_GT(left.correlation, 0.95);
    EXPECT_GT(right.correlation, 0.95);
    // A sine's RMS is its amplitude over the square root of two: about 0.354 for amplitude 0.5 and
    // 0.177 for 0.25.
    EXPECT_NEAR(left.rms, 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(right.rms, 0.25 / std::sqrt(2.0), 0.01);
}

// The fixture's pages: identification header at 0, comment and setup headers at 58, audio at 3738.
struct BadOggCase {
    const char* name;
    std::size_t keepBytes;      // of the fixture
    std::size_t damageFrom = 0; // bytes flipped from here
    std::size_t damageTo = 0;   // to here
    const char* message;
};

void PrintTo(const BadOggCase& c, std::ostream* out) {
    *out << c.name;
}

class OggVorbisMalformed : public ::testing::TestWithParam<BadOggCase> {};

TEST_P(OggVorbisMalformed, IsRefusedWithTheReason) {
    auto bytes = ReadFixture("tone-stereo.ogg");
    const BadOggCase& c = GetParam();
    // The offsets in the cases hold only for this exact file, so a replaced fixture stops here.
    ASSERT_EQ(bytes.size(), 4346u);
    for (std::size_t i = c.damageFrom; i < c.damageTo; ++i)
        bytes[i] ^= 0x5A;
    // Cutting comes after flipping, so the damage offsets index the full fixture and stay within
    // bounds.
    bytes.resize(c.keepBytes);
    try {
        DecodeOggVorbis(bytes, "bad");
        FAIL() << "decoded";
    } catch (const AudioClipError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Ogg Vorbis 'bad'"));
        EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
}

// Keeping 100 bytes ends inside the second page, while 3738 ends exactly where audio would begin.
// Ogg pages carry a checksum, so a few flipped bytes spoil a whole page; a damaged audio page
// therefore gives the same message as an absent one.
INSTANTIATE_TEST_SUITE_P(
    Streams, OggVorbisMalformed,
    ::testing::Values(BadOggCase{"FirstPageOnly", 100, 0, 0, "not an Ogg Vorbis stream"},
                      BadOggCase{"IdentificationDamaged", 4346, 40, 45, "not an Ogg Vorbis stream"},
                      BadOggCase{"SetupHeadersDamaged", 4346, 100, 200, "damaged Vorbis headers"},
                      BadOggCase{"AudioCutOff", 3738, 0, 0, "no audio after the headers"},
                      BadOggCase{"AudioPageDamaged", 4346, 3800, 3900, "no audio after the headers"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClipLoader, TellsFormatsApartByContent) {
    test::WavDescription wav;
    wav.samples = {5, 6};
    EXPECT_EQ(DecodeAudioClip(test::BuildWav(wav), "w")->Samples(), wav.samples);
    EXPECT_EQ(DecodeAudioClip(ReadFixture("tone-stereo.ogg"), "o")->SampleRate(), 22050);
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0, 0, 0, 0};
    EXPECT_THROW(DecodeAudioClip(png, "picture"), AudioClipError);
}

TEST(AudioClipLoader, NamesTheClipAfterItsFile) {
    test::TempFolder folder;
    test::WavDescription wav;
    wav.samples = {1, 2, 3};
    auto bytes = test::BuildWav(wav);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(folder.Path() / "pop.sound.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto clip = LoadAudioClip(folder.Path() / "pop.sound.wav");
    // Just the last extension is dropped; the earlier dot stays in the name.
    EXPECT_EQ(clip->Name(), "pop.sound");
    EXPECT_EQ(clip->Samples(), wav.samples);
}

TEST(AudioClipLoader, AMissingFileIsAClearError) {
    test::TempFolder folder;
    try {
        LoadAudioClip(folder.Path() / "absent.ogg");
        FAIL() << "loaded";
    } catch (const AudioClipError& error) {
        EXPECT_THAT(error.what(), HasSubstr("absent.ogg"));
        EXPECT_THAT(error.what(), HasSubstr("cannot be read"));
    }
}

} // namespace
} // namespace engine
