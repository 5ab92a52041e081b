#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace engine {

// Decodes a WAV or an Ogg Vorbis sound, told apart by their first bytes, not by a file name.
// Throws AudioClipError.
std::shared_ptr<AudioClip> DecodeAudioClip(std::span<const std::uint8_t> bytes, std::string name);

// Reads and decodes a sound file; the clip is named after the file without its extension. Safe to
// call on a worker thread. Throws AudioClipError, also for a file that cannot be read.
std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& path);

// The same for a long sound such as music: an Ogg Vorbis file becomes a streamed clip, of which only
// the headers are read now; a WAV file is read whole.
std::shared_ptr<AudioClip> StreamAudioClip(const std::filesystem::path& path);

} // namespace engine
