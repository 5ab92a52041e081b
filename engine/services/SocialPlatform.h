#pragma once

#include "engine/core/Scene.h"

#include <functional>
#include <memory>

namespace engine {

// The social platform's SDK. A mobile platform installs its own at start-up; a scene without one
// gets the desktop's, which has no social platform to start.
class SocialPlatform : public SceneSystem {
public:
    using InitComplete = std::function<void()>;
    // True when the app is shown again, false when the SDK's own view covers it.
    using HideApp = std::function<void(bool isAppShown)>;

    static SocialPlatform& Of(Scene& scene);
    static SocialPlatform& Install(Scene& scene, std::unique_ptr<SocialPlatform> platform);

    // Starts the SDK; runs on the main thread and returns at once. The callbacks run on the main thread
    // when the SDK reports, and never after the platform is gone.
    virtual void Init(InitComplete onInitComplete, HideApp onHideApp) = 0;
};

// The desktop: there is no social platform. Init says so in one info line and calls neither callback.
class DesktopSocialPlatform final : public SocialPlatform {
public:
    void Init(InitComplete onInitComplete, HideApp onHideApp) override;
};

} // namespace engine
