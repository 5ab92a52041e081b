#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>

namespace engine::test {

// A clip of silence, `seconds` long at 8 kHz.
std::shared_ptr<const AudioClip> SilentClip(std::string name, float seconds, int channels = 1);

} // namespace engine::test
