/*
 * Feeds a voice fixed-size pieces of a streamed sound, joining the end to the start when it loops.
 * It counts the position itself, so each piece can say where in the clip it began.
 */
#include "engine/audio/AudioStreamCursor.h"

namespace engine {

AudioStreamCursor::AudioStreamCursor(std::unique_ptr<AudioStreamReader> reader, int channels)
    : reader_(std::move(reader)), channels_(static_cast<std::size_t>(channels)) {}

AudioStreamCursor::Piece AudioStreamCursor::Next(std::vector<std::int16_t>& samples, std::size_t frames,
                                                 bool loop) {
    samples.resize(frames * channels_);
    const Piece piece{position_, 0};
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t got = reader_->Read(samples.data() + done * channels_, frames - done);
        done += got;
        position_ += got;
        if (done == frames || !loop)
            break;
        if (got == 0 && position_ == 0)
            break; // a sound with nothing in it would loop for ever
        // One piece may wrap several times: 250 frames of a looping 100-frame sound are read as
        // 100, 100 and 50, leaving the position at 50.
        reader_->Seek(0);
        position_ = 0;
    }
    samples.resize(done * channels_);
    return {piece.startFrame, done};
}

void AudioStreamCursor::Seek(std::size_t frame) {
    reader_->Seek(frame);
    position_ = frame;
}

} // namespace engine
