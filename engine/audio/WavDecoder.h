#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// Reads a RIFF/WAVE file of 16-bit PCM, mono or stereo. Throws AudioClipError, naming the fault, for
// anything else: another encoding or sample size, a chunk that runs past the end, a missing or
// inconsistent format, a partial frame, more than MaxAudioClipSamples.
std::shared_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name);

} // namespace engine
