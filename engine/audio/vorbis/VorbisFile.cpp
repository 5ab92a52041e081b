/*
 * Wraps a vorbisfile handle so that its format is checked once, on opening, and holds for all that
 * is read later. The constructor accepts only mono or stereo with a usable rate and length; Read
 * then checks each decoded piece against those values, because a chained stream may switch format
 * midway. Failures after opening go through Fail, which puts the sound's name in the message.
 */
#include "engine/audio/vorbis/VorbisFile.h"

#include "engine/audio/AudioClipError.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace engine {
namespace {

// Passed to ov_read so that samples arrive in the machine's own byte order and can be used as
// int16 directly.
constexpr int BigEndian = std::endian::native == std::endian::big ? 1 : 0;

const char* OpenFailure(int code) {
    switch (code) {
    case OV_ENOTVORBIS:
        return "not an Ogg Vorbis stream";
    case OV_EVERSION:
        return "unsupported Vorbis version";
    case OV_EBADHEADER:
        return "damaged Vorbis headers";
    default:
        return "unreadable Ogg stream";
    }
}

} // namespace

VorbisFile::VorbisFile(void* source, ov_callbacks callbacks, std::string name) : name_(std::move(name)) {
    if (int result = ov_open_callbacks(source, &file_, nullptr, 0, callbacks); result != 0) {
        // A failed open leaves nothing to clear.
        file_ = {};
        throw AudioClipError("Ogg Vorbis '" + name_ + "': " + OpenFailure(result));
    }
    try {
        const vorbis_info* info = ov_info(&file_, -1);
        if (!info)
            Fail("no stream information");
        channels_ = info->channels;
        rate_ = info->rate;
        if (channels_ < 1 || channels_ > 2)
            Fail(std::to_string(channels_) + " channels; only mono and stereo are read");
        // The upper bound keeps the cast to int in SampleRate from losing the value.
        if (rate_ <= 0 || rate_ > INT_MAX)
            Fail("no sample rate");
        const ogg_int64_t frames = ov_pcm_total(&file_, -1);
        if (frames < 0)
            Fail("the stream's length cannot be read");
        frames_ = static_cast<std::size_t>(frames);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the opened handle has to be
        // cleared here.
        ov_clear(&file_);
        throw;
    }
}

VorbisFile::~VorbisFile() {
    ov_clear(&file_);
}

void VorbisFile::Fail(const std::string& why) const {
    throw AudioClipError("Ogg Vorbis '" + name_ + "': " + why);
}

std::size_t VorbisFile::Read(std::int16_t* samples, std::size_t frames) {
    const std::size_t frameBytes = static_cast<std::size_t>(channels_) * 2;
    std::size_t done = 0;
    while (done < frames) {
        // Capped at 65536 bytes, which fits ov_read's int length and is a whole number of frames.
        // For 20000 stereo frames, 80000 bytes are wanted and at most 16384 frames come per call;
        // ov_read may return fewer, hence the loop.
        const std::size_t want = std::min<std::size_t>((frames - done) * frameBytes, 1 << 16);
        int section = 0;
        const long got =
            ov_read(&file_, reinterpret_cast<char*>(samples + done * static_cast<std::size_t>(channels_)),
                    static_cast<int>(want), BigEndian, 2, 1, &section);
        if (got == 0)
            break;
        if (got == OV_HOLE)
            continue; // a gap in the data; vorbisfile resynchronises on the next page
        if (got < 0)
            Fail("damaged audio data");
        // The section is the chained stream this piece came from, so its own format is compared,
        // not that of the first.
        const vorbis_info* now = ov_info(&file_, section);
        if (!now || now->channels != channels_ || now->rate != rate_)
            Fail("chained streams change their channels or rate");
        if (static_cast<std::size_t>(got) % frameBytes != 0)
            Fail("the stream ends in the middle of a frame");
        done += static_cast<std::size_t>(got) / frameBytes;
    }
    return done;
}

void VorbisFile::Seek(std::size_t frame) {
    // A frame past the end is clamped to the length, so the next Read returns 0 instead of the
    // seek failing.
    if (ov_pcm_seek(&file_, static_cast<ogg_int64_t>(std::min(frame, frames_))) != 0)
        Fail("cannot seek");
}

} // namespace engine
