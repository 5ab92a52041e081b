/*
 * Finds a scene's ScreenSaver or, on the first request without one, adds the base class, which
 * merely remembers its flag.
 */
#include "engine/services/ScreenSaver.h"

namespace engine {

ScreenSaver& ScreenSaver::Of(Scene& scene) {
    if (auto* screenSaver = scene.GetSystem<ScreenSaver>())
        return *screenSaver;
    return Install(scene, std::make_unique<ScreenSaver>());
}

ScreenSaver& ScreenSaver::Install(Scene& scene, std::unique_ptr<ScreenSaver> screenSaver) {
    return scene.AddSystem<ScreenSaver>(std::move(screenSaver));
}

} // namespace engine
