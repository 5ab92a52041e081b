/*
 * Feeds raw bytes to the WAV and Ogg Vorbis decoders; an AudioClipError counts as a refusal, and
 * any other exception escapes as a finding.
 */
#include "engine/audio/AudioClipError.h"
#include "engine/audio/WavDecoder.h"
#include "engine/audio/vorbis/OggVorbisDecoder.h"
#include "tests/fuzz/FuzzTarget.h"

TINTWELL_FUZZ_TARGET(Wav) {
    try {
        engine::DecodeWav({data, size}, "fuzz");
    } catch (const engine::AudioClipError&) {
    }
}

TINTWELL_FUZZ_TARGET(Ogg) {
    try {
        engine::DecodeOggVorbis({data, size}, "fuzz");
    } catch (const engine::AudioClipError&) {
    }
}
