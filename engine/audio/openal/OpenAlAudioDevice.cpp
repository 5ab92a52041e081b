#include "engine/audio/openal/OpenAlAudioDevice.h"

#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

constexpr int OneShotSources = 8;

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
    ALuint source = 0;
    std::shared_ptr<const AudioClip> clip;
};

struct Buffer {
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
    VoiceId nextId = 1;
    std::uint64_t oneShotsStarted = 0;

    ~Impl() {
        for (auto& slot : slots)
            alDeleteSources(1, &slot.source);
        for (auto& [id, voice] : voices)
            if (voice.source)
                alDeleteSources(1, &voice.source);
        for (auto& [clip, buffer] : buffers)
            alDeleteBuffers(1, &buffer.buffer);
        alcMakeContextCurrent(nullptr);
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
    }

    Voice* Find(VoiceId id) {
        auto it = voices.find(id);
        return it == voices.end() || !it->second.source ? nullptr : &it->second;
    }
    const Voice* Find(VoiceId id) const {
        auto it = voices.find(id);
        return it == voices.end() || !it->second.source ? nullptr : &it->second;
    }

    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) {
            if (it->second.clip.lock() == clip)
                return it->second.buffer;
            // Another clip now lives where a freed one was.
            alDeleteBuffers(1, &it->second.buffer);
            buffers.erase(it);
        }
        ALuint buffer = 0;
        alGetError();
        alGenBuffers(1, &buffer);
        const auto& samples = clip->Samples();
        alBufferData(buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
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

    void ApplySettings(const Voice& voice) {
        alSourcef(voice.source, AL_GAIN, voice.settings.volume);
        alSourcef(voice.source, AL_PITCH, voice.settings.pitch);
        alSourcei(voice.source, AL_LOOPING, voice.settings.loop ? AL_TRUE : AL_FALSE);
    }

    void ApplyToOneShots(VoiceId id, const VoiceSettings& settings) {
        for (auto& slot : slots)
            if (slot.owner == id) {
                alSourcef(slot.source, AL_GAIN, settings.volume * slot.volumeScale);
                alSourcef(slot.source, AL_PITCH, settings.pitch);
            }
    }

    void Release(OneShotSlot& slot) {
        alSourceStop(slot.source);
        alSourcei(slot.source, AL_BUFFER, 0);
        slot.owner = 0;
        slot.clip.reset();
    }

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
    Voice voice{std::move(label), settings, 0, nullptr};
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
    if (it->second.source)
        alDeleteSources(1, &it->second.source);
    impl_->voices.erase(it);
}

void OpenAlAudioDevice::Play(VoiceId id, std::shared_ptr<const AudioClip> clip) {
    Voice* voice = impl_->Find(id);
    if (!voice || !clip)
        return;
    alSourceStop(voice->source);
    alSourcei(voice->source, AL_BUFFER, 0);
    ALuint buffer = impl_->BufferFor(clip);
    voice->clip = std::move(clip);
    if (!buffer)
        return;
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcePlay(voice->source);
}

void OpenAlAudioDevice::PlayOneShot(VoiceId id, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Voice* voice = impl_->Find(id);
    if (!voice || !clip)
        return;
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
    if (Voice* voice = impl_->Find(id))
        alSourceStop(voice->source);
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
    if (!voice || !SourcePlaying(voice->source))
        return 0;
    ALfloat seconds = 0;
    alGetSourcef(voice->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioDevice::SetPlaybackTime(VoiceId id, float seconds) {
    Voice* voice = impl_->Find(id);
    if (!voice || !voice->clip || !SourcePlaying(voice->source))
        return;
    alSourcef(voice->source, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, voice->clip->Length()));
}

void OpenAlAudioDevice::Update() {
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
