/*
 * Turns a length in seconds into a clip of zero-valued 16-bit samples, dropping any fraction of a
 * frame.
 */
#include "TestClips.h"

#include <vector>

namespace engine::test {

std::shared_ptr<const AudioClip> SilentClip(std::string name, float seconds, int channels) {
    const auto frames = static_cast<std::size_t>(seconds * 8000);
    return std::make_shared<AudioClip>(
        std::move(name), channels, 8000,
        std::vector<std::int16_t>(frames * static_cast<std::size_t>(channels)));
}

} // namespace engine::test
