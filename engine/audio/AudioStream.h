#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

// One pass through a streamed sound, decoding only what is asked for. Main thread only.
class AudioStreamReader {
public:
    virtual ~AudioStreamReader() = default;
    // Decodes up to `frames` frames (interleaved 16-bit samples) into `samples`; fewer only at the end,
    // 0 after it. Throws AudioClipError for damaged data.
    virtual std::size_t Read(std::int16_t* samples, std::size_t frames) = 0;
    // The next Read starts `frame` frames into the sound (held within it).
    virtual void Seek(std::size_t frame) = 0;
};

// Where a streamed clip's samples come from: each voice that plays it opens a reader of its own.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    // Throws AudioClipError when the sound can no longer be read.
    virtual std::unique_ptr<AudioStreamReader> Open() const = 0;
};

} // namespace engine
