/*
 * Plays clips through OpenAL, with one source per voice for its main sound and a small pool of
 * sources shared by the one-shots of all voices. Clips held in memory are uploaded once to a
 * cached buffer; a streamed main sound instead has a few buffers of its own that Update refills as
 * they are heard. OpenAL will not delete a buffer that a source still uses, so the code detaches
 * first and deletes afterwards. Voices and slots hold their clips, which keeps the cached buffers
 * alive while attached.
 */
#include "engine/audio/openal/OpenAlAudioDevice.h"

#include "engine/audio/AudioClipError.h"
#include "engine/audio/AudioStreamCursor.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// The limit is for the whole device, not for each voice.
constexpr int OneShotSources = 8;
// A streamed sound is decoded this far ahead of what is heard: at 44.1 kHz four buffers of about a
// third of a second, enough to ride out a long frame.
constexpr std::size_t StreamBuffers = 4;
constexpr std::size_t StreamBufferFrames = 16384;

ALenum FormatOf(const AudioClip& clip) {
    return clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// A voice's streamed main sound: its own buffers, queued on the voice's source in turn.
struct Stream {
    explicit Stream(AudioStreamCursor cursor) : cursor(std::move(cursor)) {}
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    // The source must have let go of these buffers by now; Detach sees to that. Names that are
    // still zero are ignored by OpenAL.
    ~Stream() { alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data()); }

    AudioStreamCursor cursor;
    std::array<ALuint, StreamBuffers> buffers{};
    std::vector<ALuint> idle;                  // not queued
    // Grows and shrinks together with the source's queue, so its front belongs to the buffer that
    // AL_SAMPLE_OFFSET counts from.
    std::deque<std::size_t> queuedStartFrames; // where in the clip each queued buffer starts, oldest first
    std::vector<std::int16_t> samples;
    bool ended = false; // the sound does not loop and all of it is queued
};

struct OneShotSlot {
    ALuint source = 0;
    VoiceId owner = 0; // 0: free
    float volumeScale = 1;
    std::shared_ptr<const AudioClip> clip;
    std::uint64_t started = 0; // for taking over the oldest
};

struct Voice {
    std::string label;
    VoiceSettings settings;
    // Stays 0 when OpenAL had no source left; Find then treats the voice as absent.
    ALuint source = 0;
    std::shared_ptr<const AudioClip> clip;
    std::unique_ptr<Stream> stream; // while a streamed clip plays
};

struct Buffer {
    // Weak, so that the cache does not keep a clip alive; Update drops the entry once the clip is
    // gone.
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
};

bool SourcePlaying(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// A 2-D game: every source is heard as it is, wherever the listener is.
void MakeFlat(ALuint source) {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
}

} // namespace

struct OpenAlAudioDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;
    std::map<VoiceId, Voice> voices;
    std::vector<OneShotSlot> slots;
    std::unordered_map<const AudioClip*, Buffer> buffers;
    // Starts at 1 because 0 marks a free one-shot slot.
    VoiceId nextId = 1;
    std::uint64_t oneShotsStarted = 0;

    // Sources go before the buffers they use, and the context and device go last because the
    // deletions need a current context. Open also relies on this to clean up when it fails
    // halfway, so null handles must be accepted.
    ~Impl() {
        for (auto& slot : slots)
            alDeleteSources(1, &slot.source);
        for (auto& [id, voice] : voices)
            if (voice.source) {
                Detach(voice);
                alDeleteSources(1, &voice.source);
            }
        for (auto& [clip, buffer] : buffers)
            alDeleteBuffers(1, &buffer.buffer);
        alcMakeContextCurrent(nullptr);
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
    }

    // Finds only voices that have a source, so callers can use it without another check.
    // CloseVoice searches the map itself, since a voice without a source must be erased too.
    Voice* Find(VoiceId id) {
        auto it = voices.find(id);
        return it == voices.end() || !it->second.source ? nullptr : &it->second;
    }
    const Voice* Find(VoiceId id) const {
        auto it = voices.find(id);
        return it == voices.end() || !it->second.source ? nullptr : &it->second;
    }

    // Returns the cached buffer for a clip, uploading it at first use, or 0 after logging a
    // failure. Failures are not cached, so the next attempt tries again.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) {
            // The key is only an address. Comparing the locked pointer tells the same clip from a
            // new one allocated where a freed one had been.
            if (it->second.clip.lock() == clip)
                return it->second.buffer;
            // Another clip now lives where a freed one was.
            alDeleteBuffers(1, &it->second.buffer);
            buffers.erase(it);
        }
        std::vector<std::int16_t> streamed;
        if (clip->Stream() && !ReadWhole(*clip, streamed))
            return 0;
        const auto& samples = clip->Stream() ? streamed : clip->Samples();
        ALuint buffer = 0;
        // OpenAL keeps an error until it is read, so an old one is cleared here to avoid blaming
        // this clip for it.
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, FormatOf(*clip), samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->SampleRate());
        if (ALenum error = alGetError(); error != AL_NO_ERROR) {
            Log::Error("OpenAL could not take sound '" + clip->Name() + "' (error " + std::to_string(error) +
                       ")");
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers[clip.get()] = Buffer{clip, buffer};
        return buffer;
    }

    // A streamed clip played as a one-shot, decoded whole.
    static bool ReadWhole(const AudioClip& clip, std::vector<std::int16_t>& samples) {
        try {
            AudioStreamCursor cursor(clip.Stream()->Open(), clip.Channels());
            // Asking for the full frame count without looping decodes the whole sound in one
            // piece.
            cursor.Next(samples, clip.FrameCount(), false);
            return true;
        } catch (const AudioClipError& error) {
            Log::Error(std::string("OpenAL could not take sound: ") + error.what());
            return false;
        }
    }

    void ApplySettings(const Voice& voice) {
        alSourcef(voice.source, AL_GAIN, voice.settings.volume);
        alSourcef(voice.source, AL_PITCH, voice.settings.pitch);
        // A stream loops by queueing its start again.
        const bool loops = voice.settings.loop && !voice.stream;
        alSourcei(voice.source, AL_LOOPING, loops ? AL_TRUE : AL_FALSE);
    }

    // Detaches whatever the voice's source plays, and drops its stream.
    static void Detach(Voice& voice) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        voice.stream.reset();
    }

    // Starts the voice's streamed clip at `frame`: the first buffers now, the rest in later frames.
    void StartStream(Voice& voice, std::size_t frame) {
        try {
            auto stream = std::make_unique<Stream>(
                AudioStreamCursor(voice.clip->Stream()->Open(), voice.clip->Channels()));
            alGetError();
            alGenBuffers(static_cast<ALsizei>(stream->buffers.size()), stream->buffers.data());
            if (alGetError() != AL_NO_ERROR) {
                Log::Error("OpenAL has no buffers left to stream '" + voice.clip->Name() + "'");
                // No buffers were made, so the destructor is left with zeros to delete.
                stream->buffers = {};
                return;
            }
            // Refill takes from the back, so the reversed order hands the buffers out first to
            // last.
            stream->idle.assign(stream->buffers.rbegin(), stream->buffers.rend());
            if (frame > 0)
                stream->cursor.Seek(frame);
            // Set before the next two calls because both look at voice.stream: ApplySettings to
            // keep source looping off, Refill to find the buffers.
            voice.stream = std::move(stream);
            ApplySettings(voice);
            // One buffer is decoded now to keep the start short. Advance adds at most one per
            // update, so the queue needs three more updates to fill.
            Refill(voice, 1);
            alSourcePlay(voice.source);
        } catch (const AudioClipError& error) {
            Log::Error(std::string("OpenAL stops a stream: ") + error.what());
            Detach(voice);
        }
    }

    // Queues up to `most` free buffers with what comes next.
    void Refill(Voice& voice, std::size_t most) {
        Stream& stream = *voice.stream;
        for (std::size_t i = 0; i < most && !stream.ended && !stream.idle.empty(); ++i) {
            const AudioStreamCursor::Piece piece =
                stream.cursor.Next(stream.samples, StreamBufferFrames, voice.settings.loop);
            // The cursor returns a short piece only at the end. A 20000-frame sound gives 16384
            // and then 3616 frames, which ends it; one of 32768 frames gives two full pieces and
            // then an empty one, which is not queued.
            if (piece.frames < StreamBufferFrames)
                stream.ended = true;
            if (piece.frames == 0)
                break;
            // Taken only after decoding succeeded, so a throw from the cursor leaves the buffer in
            // the idle list.
            const ALuint buffer = stream.idle.back();
            stream.idle.pop_back();
            alBufferData(buffer, FormatOf(*voice.clip), stream.samples.data(),
                         static_cast<ALsizei>(stream.samples.size() * sizeof(std::int16_t)),
                         voice.clip->SampleRate());
            alSourceQueueBuffers(voice.source, 1, &buffer);
            stream.queuedStartFrames.push_back(piece.startFrame);
        }
    }

    // Takes back the buffers heard, queues one more, and restarts a source that ran dry: a buffer
    // lasts many frames, so one decode a frame keeps the queue full.
    void Advance(Voice& voice) {
        Stream& stream = *voice.stream;
        ALint processed = 0;
        alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed; ++i) {
            ALuint buffer = 0;
            // OpenAL gives buffers back oldest first, which is why the matching start frame is
            // popped from the front.
            alSourceUnqueueBuffers(voice.source, 1, &buffer);
            stream.idle.push_back(buffer);
            stream.queuedStartFrames.pop_front();
        }
        try {
            Refill(voice, 1);
        } catch (const AudioClipError& error) {
            Log::Error(std::string("OpenAL stops a stream: ") + error.what());
            // No more is decoded, but the buffers already queued still play out.
            stream.ended = true;
        }
        // A source stops by itself when its queue runs out, for instance during a long frame.
        // Queued frames left here mean the sound is not over, so it has to be started again.
        if (!stream.queuedStartFrames.empty() && !SourcePlaying(voice.source))
            alSourcePlay(voice.source);
    }

    void ApplyToOneShots(VoiceId id, const VoiceSettings& settings) {
        for (auto& slot : slots)
            if (slot.owner == id) {
                // The slot keeps its own scale so that a later volume change can be applied
                // afresh: volume 0.5 with scale 0.5 gives a gain of 0.25.
                alSourcef(slot.source, AL_GAIN, settings.volume * slot.volumeScale);
                alSourcef(slot.source, AL_PITCH, settings.pitch);
            }
    }

    // Detaching the buffer before dropping the clip keeps the rule that an attached buffer has a
    // living clip, on which Update's clean-up depends.
    void Release(OneShotSlot& slot) {
        alSourceStop(slot.source);
        alSourcei(slot.source, AL_BUFFER, 0);
        slot.owner = 0;
        slot.clip.reset();
    }

    // Prefers a slot that is free or has finished; if all are sounding, the one started first is
    // cut off, whichever voice owns it. The slot may still hold its old sound, so the caller must
    // Release it.
    OneShotSlot& FreeSlot() {
        for (auto& slot : slots)
            if (slot.owner == 0 || !SourcePlaying(slot.source))
                return slot;
        return *std::min_element(slots.begin(), slots.end(), [](const OneShotSlot& a, const OneShotSlot& b) {
            return a.started < b.started;
        });
    }
};

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(const std::string& deviceName, std::string& why) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!impl->device) {
        why = deviceName.empty() ? "no default output device" : "no output device named '" + deviceName + "'";
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        why = "the output device refused a context";
        return nullptr;
    }
    const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    impl->name = std::string("OpenAL: ") + (name ? name : "unnamed device");
    alGetError();
    impl->slots.resize(OneShotSources);
    for (auto& slot : impl->slots) {
        alGenSources(1, &slot.source);
        MakeFlat(slot.source);
    }
    // One check covers the whole loop, because OpenAL keeps the first error until it is read.
    if (alGetError() != AL_NO_ERROR) {
        why = "the output device has too few sources";
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlAudioDevice::~OpenAlAudioDevice() = default;

std::string OpenAlAudioDevice::Name() const {
    return impl_->name;
}

VoiceId OpenAlAudioDevice::OpenVoice(std::string label, const VoiceSettings& settings) {
    Voice voice{std::move(label), settings, 0, nullptr, nullptr};
    alGetError();
    alGenSources(1, &voice.source);
    if (alGetError() != AL_NO_ERROR) {
        // The source stays silent; everything else goes on.
        Log::Error("OpenAL has no source left for '" + voice.label + "'");
        voice.source = 0;
    } else {
        MakeFlat(voice.source);
        impl_->ApplySettings(voice);
    }
    // A voice without a source gets an id as well, so its owner can go on making calls that do
    // nothing.
    VoiceId id = impl_->nextId++;
    impl_->voices[id] = std::move(voice);
    return id;
}

void OpenAlAudioDevice::CloseVoice(VoiceId id) {
    auto it = impl_->voices.find(id);
    if (it == impl_->voices.end())
        return;
    for (auto& slot : impl_->slots)
        if (slot.owner == id)
            impl_->Release(slot);
    if (it->second.source) {
        Impl::Detach(it->second);
        alDeleteSources(1, &it->second.source);
    }
    impl_->voices.erase(it);
}

void OpenAlAudioDevice::Play(VoiceId id, std::shared_ptr<const AudioClip> clip) {
    Voice* voice = impl_->Find(id);
    if (!voice || !clip)
        return;
    // Done before the clip is replaced, as that may drop the last hold on the old one. It also
    // drops an old stream, so that ApplySettings can turn source looping back on for a clip held
    // in memory.
    Impl::Detach(*voice);
    voice->clip = std::move(clip);
    if (voice->clip->Stream()) {
        impl_->StartStream(*voice, 0);
        return;
    }
    impl_->ApplySettings(*voice);
    ALuint buffer = impl_->BufferFor(voice->clip);
    if (!buffer)
        return;
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcePlay(voice->source);
}

void OpenAlAudioDevice::PlayOneShot(VoiceId id, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Voice* voice = impl_->Find(id);
    if (!voice || !clip)
        return;
    // Fetched before a slot is chosen, so a clip that cannot be uploaded does not cut off another
    // one-shot.
    ALuint buffer = impl_->BufferFor(clip);
    if (!buffer)
        return;
    OneShotSlot& slot = impl_->FreeSlot();
    impl_->Release(slot);
    slot.owner = id;
    slot.volumeScale = volumeScale;
    slot.clip = std::move(clip);
    slot.started = ++impl_->oneShotsStarted;
    alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(slot.source, AL_LOOPING, AL_FALSE);
    alSourcef(slot.source, AL_GAIN, voice->settings.volume * volumeScale);
    alSourcef(slot.source, AL_PITCH, voice->settings.pitch);
    alSourcePlay(slot.source);
}

void OpenAlAudioDevice::Stop(VoiceId id) {
    if (Voice* voice = impl_->Find(id)) {
        alSourceStop(voice->source);
        // A clip held in memory stays attached to the stopped source, and the voice goes on
        // holding it. A stream is dropped, which frees its buffers and makes IsPlaying false.
        if (voice->stream)
            Impl::Detach(*voice);
    }
    for (auto& slot : impl_->slots)
        if (slot.owner == id)
            impl_->Release(slot);
}

void OpenAlAudioDevice::SetSettings(VoiceId id, const VoiceSettings& settings) {
    Voice* voice = impl_->Find(id);
    if (!voice)
        return;
    voice->settings = settings;
    impl_->ApplySettings(*voice);
    impl_->ApplyToOneShots(id, settings);
}

bool OpenAlAudioDevice::IsPlaying(VoiceId id) const {
    const Voice* voice = impl_->Find(id);
    if (voice && voice->stream)
        return !voice->stream->queuedStartFrames.empty(); // even while it waits for its next buffer
    return voice && SourcePlaying(voice->source);
}

int OpenAlAudioDevice::PlayingOneShots(VoiceId id) const {
    return static_cast<int>(
        std::count_if(impl_->slots.begin(), impl_->slots.end(), [&](const OneShotSlot& slot) {
            return slot.owner == id && SourcePlaying(slot.source);
        }));
}

float OpenAlAudioDevice::PlaybackTime(VoiceId id) const {
    const Voice* voice = impl_->Find(id);
    if (!voice || !IsPlaying(id))
        return 0;
    if (voice->stream) {
        // The offset counts from the oldest buffer still queued.
        ALint offset = 0;
        alGetSourcei(voice->source, AL_SAMPLE_OFFSET, &offset);
        const std::size_t frame = voice->stream->queuedStartFrames.front() + static_cast<std::size_t>(offset);
        // A piece can run over the loop point. In a looping 20000-frame clip a buffer may start at
        // frame 16384; 5000 frames into it the sum is 21384, which wraps to frame 1384, about 0.03
        // seconds at 44.1 kHz.
        return static_cast<float>(frame % voice->clip->FrameCount()) /
               static_cast<float>(voice->clip->SampleRate());
    }
    ALfloat seconds = 0;
    alGetSourcef(voice->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioDevice::SetPlaybackTime(VoiceId id, float seconds) {
    Voice* voice = impl_->Find(id);
    if (!voice || !voice->clip || !IsPlaying(id))
        return;
    if (voice->stream) {
        const double frame =
            std::clamp<double>(seconds, 0, voice->clip->Length()) * voice->clip->SampleRate();
        // Queued buffers hold sound from the old position, so the stream is rebuilt instead of
        // moved.
        Impl::Detach(*voice);
        // The last frame is the furthest start allowed, so there is something left to play: for a
        // clip of 44100 frames at 44.1 kHz, 5 seconds is held to 1 second, or frame 44100, and
        // then to 44099.
        impl_->StartStream(*voice, std::min(static_cast<std::size_t>(frame), voice->clip->FrameCount() - 1));
        return;
    }
    alSourcef(voice->source, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, voice->clip->Length()));
}

void OpenAlAudioDevice::Update() {
    for (auto& [id, voice] : impl_->voices)
        if (voice.stream)
            impl_->Advance(voice);
    // Comes before the buffer clean-up because a finished one-shot may be the last holder of its
    // clip, whose buffer can then go in the same update.
    for (auto& slot : impl_->slots)
        if (slot.owner && !SourcePlaying(slot.source))
            impl_->Release(slot);
    // A clip nobody holds any more plays nowhere: its buffer is detached from every source.
    std::erase_if(impl_->buffers, [](auto& entry) {
        if (!entry.second.clip.expired())
            return false;
        alDeleteBuffers(1, &entry.second.buffer);
        return true;
    });
}

} // namespace engine
