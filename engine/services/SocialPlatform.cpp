/*
 * Finds a scene's social platform, adding the desktop's on the first request without one. Code
 * that asks before a platform installs its own therefore gets the desktop's.
 */
#include "engine/services/SocialPlatform.h"

#include "engine/core/Log.h"

namespace engine {

SocialPlatform& SocialPlatform::Of(Scene& scene) {
    if (auto* platform = scene.GetSystem<SocialPlatform>())
        return *platform;
    return Install(scene, std::make_unique<DesktopSocialPlatform>());
}

// Registers under the interface type, the one Of looks up, whatever the concrete class.
SocialPlatform& SocialPlatform::Install(Scene& scene, std::unique_ptr<SocialPlatform> platform) {
    return scene.AddSystem<SocialPlatform>(std::move(platform));
}

void DesktopSocialPlatform::Init(InitComplete, HideApp) {
    Log::Info("There is no social platform on the desktop: its SDK is not started, and it will not "
              "report back");
}

} // namespace engine
