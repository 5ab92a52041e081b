/*
 * Runs the social and tracking controllers first in a scene with no platform installed, where they
 * must log that the desktop has neither, and then the social one with a recording platform, which
 * must be started exactly once. The log recorder is made before the scenes and outlives the first.
 */
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/SocialPlatform.h"
#include "engine/services/TrackingAuthorization.h"
#include "screens/AuthorizationTrackingController.h"
#include "screens/SocialController.h"
#include "tests/src/services/LogRecorder.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

// A platform with a social SDK, as a phone's would be installed.
class RecordingSocialPlatform final : public engine::SocialPlatform {
public:
    // Both callbacks run before Init returns, so a controller must be ready for them during the
    // call itself.
    void Init(InitComplete onInitComplete, HideApp onHideApp) override {
        ++inits;
        onInitComplete();
        onHideApp(false);
    }
    int inits = 0;
};

TEST(SocialAndTrackingTest, TheControllersGoThroughThePlatformAndTheDesktopSaysItHasNeither) {
    test::LogRecorder log;
    {
        engine::Scene scene;
        engine::Object* object = scene.CreateObject("Services");
        object->AddComponent<SocialController>();
        object->AddComponent<AuthorizationTrackingController>()->RequestAuthorizationTracking();
        scene.RunFrame(0);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "no social platform on the desktop"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "platform other than iOS"));

    engine::Scene scene;
    // Installed before the controller is added and the frame run, so it is there when the
    // controller starts. The cast holds because the object handed over is of this type.
    auto& platform = static_cast<RecordingSocialPlatform&>(
        engine::SocialPlatform::Install(scene, std::make_unique<RecordingSocialPlatform>()));
    scene.CreateObject("Services")->AddComponent<SocialController>();
    scene.RunFrame(0);
    EXPECT_EQ(platform.inits, 1) << "started once, when the scene starts";
}

} // namespace
} // namespace tintwell
