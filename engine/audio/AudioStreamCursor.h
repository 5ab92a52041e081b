#pragma once

#include "engine/audio/AudioStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Where a voice is in a streamed clip: hands out its samples a piece at a time, back at the start
// after the end when the voice loops.
class AudioStreamCursor {
public:
    AudioStreamCursor(std::unique_ptr<AudioStreamReader> reader, int channels);

    struct Piece {
        std::size_t startFrame; // where in the clip the piece starts
        std::size_t frames;     // 0 once a sound that does not loop has ended
    };
    // Up to `frames` frames into `samples` (resized to hold them): fewer only at the end of a sound
    // that does not loop. Throws AudioClipError for damaged data.
    Piece Next(std::vector<std::int16_t>& samples, std::size_t frames, bool loop);
    void Seek(std::size_t frame);

private:
    std::unique_ptr<AudioStreamReader> reader_;
    std::size_t channels_;
    std::size_t position_ = 0;
};

} // namespace engine
