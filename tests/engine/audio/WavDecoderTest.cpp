/*
 * Decodes WAV files built in memory and checks the clip, or the AudioClipError, that DecodeWav
 * gives for them. The first tests decode well-formed files and compare samples, channels and
 * timing. The malformed ones sit in a table run by one parameterised test: each row has a function
 * that makes the bytes and a piece of the message the error must contain. Most rows take the small
 * file of Valid() and change it through With(), so the refusal can be traced to that change.
 */
#include "engine/audio/WavDecoder.h"

#include "WavBuilder.h"
#include "engine/audio/AudioClipError.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>

namespace engine {
namespace {

using test::BuildWav;
using test::WavDescription;
using ::testing::HasSubstr;

TEST(WavDecoder, ReadsMonoSamplesAndTiming) {
    WavDescription wav;
    // Both ends of the 16-bit range and small negatives are here, so a mistake in sign or byte
    // order shows up in the comparison.
    wav.samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
    auto clip = DecodeWav(BuildWav(wav), "click");
    EXPECT_EQ(clip->Name(), "click");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleRate(), 8000);
    EXPECT_EQ(clip->Samples(), wav.samples);
    EXPECT_EQ(clip->FrameCount(), 8u);
    // 8 frames at 8000 per second last 0.001 s.
    EXPECT_FLOAT_EQ(clip->Length(), 0.001f);
}

TEST(WavDecoder, KeepsStereoInterleavedAndSkipsOtherChunks) {
    WavDescription wav;
    wav.channels = 2;
    wav.sampleRate = 44100;
    wav.listChunkFirst = true;
    // Six samples over two channels make 3 frames. The odd-sized LIST chunk ahead of fmt is
    // padded, so a reader that forgets the pad byte looks for the next chunk one byte too early.
    wav.samples = {100, -100, 200, -200, 300, -300};
    auto clip = DecodeWav(BuildWav(wav), "pair");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->FrameCount(), 3u);
    EXPECT_EQ(clip->Samples(), wav.samples);
}

TEST(WavDecoder, ReadsTheExtensibleFormOfPcm) {
    WavDescription wav;
    wav.channels = 2;
    // subFormat keeps its default of 1, so the decoder has to take the encoding from there and not
    // from the tag.
    wav.formatTag = 0xFFFE;
    wav.samples = {1, 2, 3, 4};
    EXPECT_EQ(DecodeWav(BuildWav(wav), "ext")->Samples(), wav.samples);
}

// The bytes come from a function, so a row's file is built when its test runs, not when the table
// is registered.
struct MalformedCase {
    const char* name;
    std::function<std::vector<std::uint8_t>()> bytes;
    const char* message;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print a
// parameter; without it, a failure would show the raw bytes of the struct.
void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << c.name;
}

// Four mono 16-bit samples, which is 8 bytes of sample data.
WavDescription Valid() {
    WavDescription wav;
    wav.samples = {1, 2, 3, 4};
    return wav;
}

// The description is made afresh on each call, so one row's change cannot leak into another.
std::vector<std::uint8_t> With(const std::function<void(WavDescription&)>& change) {
    WavDescription wav = Valid();
    change(wav);
    return BuildWav(wav);
}

class WavMalformed : public ::testing::TestWithParam<MalformedCase> {};

// Another type of exception is not caught here and fails the test too. The clip name given to
// DecodeWav must appear in the message beside the reason.
TEST_P(WavMalformed, IsRefusedWithTheReason) {
    try {
        DecodeWav(GetParam().bytes(), "bad");
        FAIL() << "decoded";
    } catch (const AudioClipError& error) {
        EXPECT_THAT(error.what(), HasSubstr("WAV 'bad'"));
        EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
    }
}

// The row names become part of the test names, so they must be unique and hold just letters,
// digits or underscores. HugeDataChunkSize guards the bounds check: 0xFFFFFFF0 added to an offset
// of 16 or more in 32 bits would wrap to a small number and seem to fit.
INSTANTIATE_TEST_SUITE_P(
    Files, WavMalformed,
    ::testing::Values(
        MalformedCase{"Empty", [] { return std::vector<std::uint8_t>{}; }, "not a RIFF/WAVE file"},
        MalformedCase{"NotWave",
                      [] {
                          auto b = BuildWav(Valid());
                          // Byte 8 follows the 4-byte RIFF mark and the 4-byte size, so it is the
                          // first letter of WAVE.
                          b[8] = 'A';
                          return b;
                      },
                      "not a RIFF/WAVE file"},
        MalformedCase{"CutShort",
                      [] {
                          auto b = BuildWav(Valid());
                          // The sizes written in the headers still describe the full file, which
                          // now ends 3 bytes earlier.
                          b.resize(b.size() - 3);
                          return b;
                      },
                      "cut short"},
        MalformedCase{"DataChunkPastTheEnd", [] { return With([](auto& w) { w.dataSize = 4000; }); },
                      "chunk 'data' runs past the end"},
        MalformedCase{"HugeDataChunkSize", [] { return With([](auto& w) { w.dataSize = 0xFFFFFFF0u; }); },
                      "chunk 'data' runs past the end"},
        MalformedCase{"FloatSamples", [] { return With([](auto& w) { w.formatTag = 3; }); },
                      "encoding 3 is not read"},
        MalformedCase{"ExtensibleFloat",
                      [] {
                          return With([](auto& w) {
                              w.formatTag = 0xFFFE;
                              // The message must name the encoding from the subformat, 3, rather
                              // than the extensible tag.
                              w.subFormat = 3;
                          });
                      },
                      "encoding 3 is not read"},
        MalformedCase{"EightBit",
                      [] {
                          return With([](auto& w) {
                              w.bitsPerSample = 8;
                              // Two extra bytes stand in for the 16-bit samples, making two whole
                              // one-byte frames, so the sample width is what gets refused.
                              w.samples = {};
                              w.extraDataBytes = {1, 2};
                          });
                      },
                      "8-bit samples"},
        MalformedCase{"SixChannels",
                      [] {
                          return With([](auto& w) {
                              w.channels = 6;
                              // Six samples fill one six-channel frame, so the length gives no
                              // other reason to refuse.
                              w.samples = {1, 2, 3, 4, 5, 6};
                          });
                      },
                      "6 channels"},
        MalformedCase{"ZeroRate", [] { return With([](auto& w) { w.sampleRate = 0; }); }, "sample rate 0"},
        MalformedCase{"WrongBlockAlign", [] { return With([](auto& w) { w.blockAlign = 4; }); },
                      "contradicts itself"},
        MalformedCase{"WrongByteRate", [] { return With([](auto& w) { w.byteRate = 1; }); },
                      "contradicts itself"},
        MalformedCase{"HalfAFrame",
                      [] {
                          return With([](auto& w) {
                              w.channels = 2;
                              // Three samples take 6 bytes, which is one 4-byte stereo frame and
                              // half of another.
                              w.samples = {1, 2, 3};
                          });
                      },
                      "not a whole number of 4-byte frames"},
        MalformedCase{"OddByte", [] { return With([](auto& w) { w.extraDataBytes = {9}; }); },
                      "not a whole number of 2-byte frames"},
        MalformedCase{"DataBeforeFormat", [] { return With([](auto& w) { w.dataBeforeFormat = true; }); },
                      "no fmt chunk before the data chunk"},
        MalformedCase{"NoFormat", [] { return With([](auto& w) { w.omitFormat = true; }); },
                      "no fmt chunk before the data chunk"},
        MalformedCase{"NoData", [] { return With([](auto& w) { w.omitData = true; }); }, "no data chunk"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine
