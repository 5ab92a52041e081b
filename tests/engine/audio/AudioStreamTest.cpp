/*
 * Compares an Ogg Vorbis clip read piece by piece with the same fixture decoded whole. Opening a
 * stream gives a clip with its layout and length but no samples; a cursor over a decoder opened
 * from that clip then delivers them in pieces. The cases cover the end of the clip, looping,
 * seeking and files refused on opening. The last test checks which formats the loader streams and
 * which it reads whole.
 */
#include "WavBuilder.h"
#include "engine/audio/AudioClipError.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioStreamCursor.h"
#include "engine/audio/vorbis/OggVorbisDecoder.h"
#include "engine/audio/vorbis/OggVorbisStream.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::HasSubstr;

const std::filesystem::path tone =
    std::filesystem::path(TINTWELL_SOURCE_DIR) / "tests/engine/audio/fixtures/tone-stereo.ogg";

// The fixture's samples of frames [from, to), decoded whole.
std::vector<std::int16_t> Decoded(std::size_t from, std::size_t to) {
    // Decoded once, on the first call, and kept as the reference for later ones. Frames are
    // doubled into sample offsets because the fixture is stereo.
    static const std::shared_ptr<AudioClip> whole = DecodeOggVorbis(test::ReadFileBytes(tone), "tone");
    return {whole->Samples().begin() + static_cast<std::ptrdiff_t>(from * 2),
            whole->Samples().begin() + static_cast<std::ptrdiff_t>(to * 2)};
}

std::vector<std::int16_t> Concatenated(std::vector<std::int16_t> a, const std::vector<std::int16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Opening for output empties an existing file, so a path can be reused without leftovers from
// longer content. The stream closes when the statement ends, before anything reads the file.
void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(OggVorbisStream, OpeningReadsTheLayoutAndLengthAndHoldsNoSamples) {
    const std::shared_ptr<AudioClip> clip = StreamOggVorbis(tone, "tone");
    ASSERT_NE(clip->Stream(), nullptr);
    EXPECT_TRUE(clip->Samples().empty());
    EXPECT_EQ(clip->Name(), "tone");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->FrameCount(), 5512u);
    EXPECT_FLOAT_EQ(clip->Length(), 5512.0f / 22050);
}

// With 5512 frames read 2000 at a time, the third piece has 1512 left. Played once, it ends short
// there and the next piece is empty, starting at 5512. Looping, the same piece is filled up with
// 488 frames from the start, so the next one begins at frame 488.
TEST(OggVorbisStream, PiecesGiveTheWholeDecodeAndLoopBackToTheStart) {
    const std::shared_ptr<AudioClip> clip = StreamOggVorbis(tone, "tone");
    struct Case {
        bool loop;
        std::vector<AudioStreamCursor::Piece> pieces;
        std::vector<std::int16_t> third;
    };
    const Case cases[] = {
        {false, {{0, 2000}, {2000, 2000}, {4000, 1512}, {5512, 0}}, Decoded(4000, 5512)},
        {true,
         {{0, 2000}, {2000, 2000}, {4000, 2000}, {488, 2000}},
         Concatenated(Decoded(4000, 5512), Decoded(0, 488))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop ? "looping" : "once");
        // Each case opens its own decoder, so the looping run begins at frame 0 whatever the first
        // run has read.
        AudioStreamCursor cursor(clip->Stream()->Open(), clip->Channels());
        std::vector<std::int16_t> all, samples;
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            const AudioStreamCursor::Piece piece = cursor.Next(samples, 2000, c.loop);
            EXPECT_EQ(piece.startFrame, c.pieces[i].startFrame) << "piece " << i;
            ASSERT_EQ(piece.frames, c.pieces[i].frames) << "piece " << i;
            // Next replaces the buffer's contents and fits its size to the piece, so a short piece
            // leaves no old samples behind.
            ASSERT_EQ(samples.size(), piece.frames * 2);
            // The first two pieces are alike in both cases and are checked together after the
            // loop; the third is where looping makes the difference.
            if (i < 2)
                all.insert(all.end(), samples.begin(), samples.end());
            if (i == 2) {
                EXPECT_EQ(samples, c.third);
            }
        }
        EXPECT_EQ(all, Decoded(0, 4000));
    }
}

TEST(OggVorbisStream, ASeekGoesOnFromThatFrame) {
    const std::shared_ptr<AudioClip> clip = StreamOggVorbis(tone, "tone");
    AudioStreamCursor cursor(clip->Stream()->Open(), clip->Channels());
    std::vector<std::int16_t> samples;
    // Reads a little first, so that the seek has to leave a position in mid-stream and nothing of
    // the earlier piece may show up afterwards.
    cursor.Next(samples, 100, false);
    cursor.Seek(3000);
    const AudioStreamCursor::Piece piece = cursor.Next(samples, 1000, false);
    EXPECT_EQ(piece.startFrame, 3000u);
    EXPECT_EQ(samples, Decoded(3000, 4000));
}

// No decoder is opened and no piece is read here: these errors have to come from StreamOggVorbis
// itself, before playback could begin.
TEST(OggVorbisStream, WhatTheHeadersShowIsRefusedAtOnce) {
    struct Case {
        const char* name;
        std::size_t keepBytes; // of the fixture
        std::size_t damageFrom, damageTo;
        const char* message;
    };
    const Case cases[] = {
        {"FirstPageOnly", 100, 0, 0, "not an Ogg Vorbis stream"},
        {"SetupHeadersDamaged", 4346, 100, 200, "damaged Vorbis headers"},
        {"AudioCutOff", 3738, 0, 0, "no audio after the headers"},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = test::ReadFileBytes(tone);
        for (std::size_t i = c.damageFrom; i < c.damageTo; ++i)
            bytes[i] ^= 0x5A;
        bytes.resize(c.keepBytes);
        Write(folder.Path() / "bad.ogg", bytes);
        try {
            StreamOggVorbis(folder.Path() / "bad.ogg", "bad");
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test.
            ADD_FAILURE() << "opened";
        } catch (const AudioClipError& error) {
            EXPECT_THAT(error.what(), HasSubstr("Ogg Vorbis 'bad'"));
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
    EXPECT_THROW(StreamOggVorbis(folder.Path() / "absent.ogg", "absent"), AudioClipError);
}

TEST(AudioClipLoader, StreamsOggAndReadsWavWhole) {
    test::TempFolder folder;
    test::WavDescription wav;
    wav.samples = {1, 2, 3};
    Write(folder.Path() / "pop.wav", test::BuildWav(wav));
    const std::shared_ptr<AudioClip> pop = StreamAudioClip(folder.Path() / "pop.wav");
    // A null Stream() marks a clip whose samples are all in memory, so callers have to check it
    // before opening a decoder.
    EXPECT_EQ(pop->Stream(), nullptr);
    EXPECT_EQ(pop->Samples(), wav.samples);

    const std::shared_ptr<AudioClip> song = StreamAudioClip(tone);
    EXPECT_NE(song->Stream(), nullptr);
    EXPECT_EQ(song->Name(), "tone-stereo");
    EXPECT_THROW(StreamAudioClip(folder.Path() / "absent.ogg"), AudioClipError);
}

} // namespace
} // namespace engine
