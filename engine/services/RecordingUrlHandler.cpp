/*
 * Stands in for opening an address by logging and storing it, and reports success so callers carry
 * on.
 */
#include "engine/services/RecordingUrlHandler.h"

#include "engine/core/Log.h"

namespace engine {

RecordingUrlHandler& RecordingUrlHandler::Install(Scene& scene) {
    // The downcast relies on UrlHandler::Install returning the handler it was given.
    return static_cast<RecordingUrlHandler&>(
        UrlHandler::Install(scene, std::make_unique<RecordingUrlHandler>()));
}

bool RecordingUrlHandler::OpenURL(const std::string& url) {
    Log::Info("Opening " + url + " (recorded, not opened)");
    openedUrls.push_back(url);
    return true;
}

} // namespace engine
