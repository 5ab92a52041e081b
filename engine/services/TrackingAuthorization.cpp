/*
 * Finds a scene's tracking-permission request object, adding the desktop's when there is none, so
 * callers of Of need no null check.
 */
#include "engine/services/TrackingAuthorization.h"

#include "engine/core/Log.h"

namespace engine {

TrackingAuthorization& TrackingAuthorization::Of(Scene& scene) {
    if (auto* request = scene.GetSystem<TrackingAuthorization>())
        return *request;
    return Install(scene, std::make_unique<DesktopTrackingAuthorization>());
}

TrackingAuthorization& TrackingAuthorization::Install(Scene& scene,
                                                      std::unique_ptr<TrackingAuthorization> request) {
    return scene.AddSystem<TrackingAuthorization>(std::move(request));
}

// Returns nothing and reports nothing back, so a caller must not wait here for the user's answer.
void DesktopTrackingAuthorization::RequestAuthorizationTracking() {
    Log::Warning("The tracking-permission dialog was requested on a platform other than iOS; there is "
                 "none on the desktop, and nothing is tracked");
}

} // namespace engine
