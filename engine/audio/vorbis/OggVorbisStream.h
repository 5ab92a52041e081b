#pragma once

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// An Ogg Vorbis file as a streamed clip: opening reads its headers and length only, and each voice that
// plays it decodes from the file as it goes. Throws AudioClipError for a file that cannot be read or
// whose headers DecodeOggVorbis would refuse, or that holds no audio.
std::shared_ptr<AudioClip> StreamOggVorbis(const std::filesystem::path& path, std::string name);

} // namespace engine
