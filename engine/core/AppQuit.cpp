/*
 * Gives each scene one AppQuit, added on first use, and turns a close request into an event or a
 * quit.
 */
#include "engine/core/AppQuit.h"

#include <memory>

namespace engine {

AppQuit& AppQuit::Of(Scene& scene) {
    if (auto* quit = scene.GetSystem<AppQuit>())
        return *quit;
    return scene.AddSystem(std::make_unique<AppQuit>());
}

void AppQuit::RequestClose() {
    if (takesCloseRequests)
        onCloseRequested.Invoke();
    else
        Quit();
}

} // namespace engine
