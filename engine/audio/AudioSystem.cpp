/*
 * Gives a scene its one audio system and chooses the device behind it. Create tries OpenAL if
 * asked and otherwise uses the silent device, so a system always has a device to call. The scene
 * owns the system and drives the device's Update through a frame hook.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/openal/OpenAlAudioDevice.h"
#include "engine/audio/silent/SilentAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device, AudioBackend backend)
    : device_(std::move(device)), backend_(backend) {}

AudioSystem& AudioSystem::Create(Scene& scene, const AudioSystemOptions& options) {
    if (auto* existing = scene.GetSystem<AudioSystem>()) {
        Log::Warning("the scene's audio system exists already; it keeps its " + existing->Device().Name() +
                     " device");
        return *existing;
    }
    std::unique_ptr<AudioDevice> device;
    AudioBackend backend = AudioBackend::Silent;
    if (options.backend == AudioBackend::OpenAL) {
        std::string why;
        device = OpenAlAudioDevice::Open(options.deviceName, why);
        if (device)
            backend = AudioBackend::OpenAL;
        else
            Log::Warning("sound is off, OpenAL could not start: " + why);
    }
    // Reached both when silence was asked for and when OpenAL failed. The device takes its clock
    // from the scene's unscaled time, so time scaling does not affect it.
    if (!device)
        device = std::make_unique<SilentAudioDevice>([&scene] { return scene.GetTime().unscaledTime; });
    if (backend == AudioBackend::OpenAL)
        Log::Info("sound output: " + device->Name());
    auto& system = scene.AddSystem(std::unique_ptr<AudioSystem>(new AudioSystem(std::move(device), backend)));
    // The hook holds a plain reference, which relies on the scene keeping the system for as long
    // as it runs its hooks.
    scene.AddFrameHook(FramePhase::Render, [&system] { system.Device().Update(); });
    return system;
}

AudioSystem& AudioSystem::Get(Scene& scene) {
    if (auto* existing = scene.GetSystem<AudioSystem>())
        return *existing;
    return Create(scene);
}

SilentAudioDevice* AudioSystem::Silent() const {
    return dynamic_cast<SilentAudioDevice*>(device_.get());
}

} // namespace engine
