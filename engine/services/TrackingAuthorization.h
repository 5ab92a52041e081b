#pragma once

#include "engine/core/Scene.h"

#include <memory>

namespace engine {

// The operating system's request for the user's permission to track (iOS's tracking-permission
// dialog). A platform that has one installs it; a scene without one gets the desktop's, which has none.
class TrackingAuthorization : public SceneSystem {
public:
    static TrackingAuthorization& Of(Scene& scene);
    static TrackingAuthorization& Install(Scene& scene, std::unique_ptr<TrackingAuthorization> request);

    // Asks the user, on the main thread, and returns at once.
    virtual void RequestAuthorizationTracking() = 0;
};

// The desktop: no dialog exists, nothing is tracked; a request writes a warning saying so.
class DesktopTrackingAuthorization final : public TrackingAuthorization {
public:
    void RequestAuthorizationTracking() override;
};

} // namespace engine
