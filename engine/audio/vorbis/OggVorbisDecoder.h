#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// Decodes an Ogg Vorbis stream (libvorbisfile), mono or stereo, to 16-bit samples. Throws
// AudioClipError for a stream that is not Vorbis, damaged headers or data, no audio at all, more than two
// channels, a change of layout between chained streams, or more than MaxAudioClipSamples.
std::shared_ptr<AudioClip> DecodeOggVorbis(std::span<const std::uint8_t> bytes, std::string name);

} // namespace engine
