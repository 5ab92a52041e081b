#pragma once

#include "engine/core/Scene.h"

#include <memory>
#include <string>

namespace engine {

// The system's URL handler: the one way anything outside the app is opened. The platform installs
// its own at start-up; a scene without one gets a recording handler, so tests and headless runs
// open nothing outside.
class UrlHandler : public SceneSystem {
public:
    // The scene's handler; a RecordingUrlHandler when none was installed.
    static UrlHandler& Of(Scene& scene);
    // Replaces the scene's handler.
    static UrlHandler& Install(Scene& scene, std::unique_ptr<UrlHandler> handler);

    // Asks the system to open `url` (a browser or a store app); false when the system refused. Runs
    // on the main thread and returns at once.
    virtual bool OpenURL(const std::string& url) = 0;
};

} // namespace engine
