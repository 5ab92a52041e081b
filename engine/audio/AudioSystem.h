#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/Scene.h"

#include <memory>
#include <string>

namespace engine {

class SilentAudioDevice;

enum class AudioBackend { Silent, OpenAL };

struct AudioSystemOptions {
    AudioBackend backend = AudioBackend::Silent;
    std::string deviceName; // the OpenAL output device; empty: the system's default
};

// The scene's sound output. Its device is brought up to date once a frame in the Render phase, after
// the tweens and the layout's transition effects have set the frame's volumes.
class AudioSystem : public SceneSystem {
public:
    // Makes the scene's audio system. When OpenAL is asked for but no device opens, the silent device
    // is used and a warning logged: a missing sound card never stops the app. A second call logs a
    // warning and returns the system that is there.
    static AudioSystem& Create(Scene& scene, const AudioSystemOptions& options = {});
    // The scene's audio system; made with the silent device when nobody created one.
    static AudioSystem& Get(Scene& scene);

    AudioBackend Backend() const { return backend_; }
    AudioDevice& Device() const { return *device_; }
    // The silent device when it is the one in use (tests and automation read its records), else nullptr.
    SilentAudioDevice* Silent() const;

private:
    AudioSystem(std::unique_ptr<AudioDevice> device, AudioBackend backend);

    std::unique_ptr<AudioDevice> device_;
    AudioBackend backend_;
};

} // namespace engine
