/*
 * Feeds raw bytes to the PNG and JPEG decoders, where CodecError is the one exception that counts
 * as a refusal.
 */
#include "engine/io/CodecError.h"
#include "engine/io/JpegCodec.h"
#include "engine/io/PngCodec.h"
#include "tests/fuzz/FuzzTarget.h"

TINTWELL_FUZZ_TARGET(Png) {
    try {
        engine::DecodePng({data, size});
    } catch (const engine::CodecError&) {
    }
}

TINTWELL_FUZZ_TARGET(Jpeg) {
    try {
        engine::DecodeJpeg({data, size});
    } catch (const engine::CodecError&) {
    }
}
