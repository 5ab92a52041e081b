/*
 * Finds a scene's URL handler and, when there is none, installs a recording one, so Of can return
 * a reference.
 */
#include "engine/services/UrlHandler.h"

#include "engine/services/RecordingUrlHandler.h"

namespace engine {

UrlHandler& UrlHandler::Of(Scene& scene) {
    if (auto* handler = scene.GetSystem<UrlHandler>())
        return *handler;
    return RecordingUrlHandler::Install(scene);
}

UrlHandler& UrlHandler::Install(Scene& scene, std::unique_ptr<UrlHandler> handler) {
    return scene.AddSystem<UrlHandler>(std::move(handler));
}

} // namespace engine
