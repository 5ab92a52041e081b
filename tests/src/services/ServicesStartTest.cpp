/*
 * Covers the two halves of starting the services: the check that settings and the crash report
 * path are usable, and the component that acts on its result. The first test runs the real check
 * on temporary paths. The others replace it with a fixed status, run frames until the background
 * work has landed, and then look at whether crash reports and analytics are being collected.
 */
#include "LogRecorder.h"
#include "engine/async/WorkInProgress.h"
#include "engine/core/CrashReporter.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "services/AnalyticsServicesObject.h"
#include "services/AppSettings.h"
#include "services/OurAnalytics.h"
#include "services/ServicesDependencies.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace tintwell {
namespace {

TEST(ServicesDependenciesTest, TheSettingsMustBeConsistentAndTheCrashReportsWritable) {
    const engine::test::TempFolder temp;
    // A plain file where the last case wants a folder, so the crash report's parent cannot be
    // created. The temporary stream closes at the end of the statement, which puts the file on
    // disk before the check runs.
    std::ofstream(temp.Path() / "a-file") << "x";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> settings;
        std::filesystem::path crashFile;
        const char* problem; // none: available
    };
    // Analytics settings count as a group: none or all three pass, while the address alone fails
    // and the message has to name the two variables still missing.
    const Case cases[] = {
        {"nothing set", {}, temp.Path() / "reports/crash.jsonl", nullptr},
        {"all of analytics",
         {{"analyticsUrl", "https://a.test/e"},
          {"analyticsKey", "0123456789abcdef"},
          {"analyticsOrigin", "X"}},
         temp.Path() / "crash.jsonl",
         nullptr},
        {"analytics in part",
         {{"analyticsUrl", "https://a.test/e"}},
         temp.Path() / "crash.jsonl",
         "missing TINTWELL_ANALYTICS_KEY, TINTWELL_ANALYTICS_ORIGIN"},
        {"a plain http configuration",
         {{"remoteConfigUrl", "http://cdn.test/{environment}.json"}},
         temp.Path() / "crash.jsonl",
         "not https"},
        {"crash reports under a file", {}, temp.Path() / "a-file/crash.jsonl", "cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppSettings settings;
        for (const auto& [key, value] : c.settings)
            settings.Set(key, value);
        const DependencyStatus status = CheckAndFixDependencies(settings, c.crashFile);
        EXPECT_EQ(status.available, c.problem == nullptr) << status.problems;
        if (c.problem) {
            EXPECT_NE(status.problems.find(c.problem), std::string::npos) << status.problems;
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "reports")) << "the missing folder was made";
}

class AnalyticsServicesObjectTest : public ::testing::Test {
protected:
    AnalyticsServicesObject& Start(bool developmentBuild, DependencyStatus status) {
        engine::Object* object = scene.CreateObject("Services");
        analytics = object->AddComponent<OurAnalytics>();
        auto* start = object->AddComponent<AnalyticsServicesObject>();
        start->ourAnalytics = analytics;
        start->developmentBuild = developmentBuild;
        // The fixed status stands in for the real check, so the result depends on neither settings
        // nor disk. It is set before the first frame, so that it is in place when the component
        // starts.
        start->checkAndFixDependencies = [status] { return status; };
        scene.RunFrame(0);
        // The status arrives through background work, so frames are run until it has landed;
        // reading it right after the first frame could be too early.
        EXPECT_TRUE(engine::RunFramesUntilWorkLands(scene, 1.0f / 60));
        return *start;
    }

    engine::Scene scene;
    OurAnalytics* analytics = nullptr;
};

TEST_F(AnalyticsServicesObjectTest, AfterAPassedCheckAReleaseBuildCollectsAndADevelopmentBuildDoesNot) {
    // Development comes first on purpose to the check: both rounds share the scene's crash
    // reporter, which the first turns off. The release round passes only if collection is switched
    // on again, not merely left alone.
    for (const bool development : {true, false}) {
        SCOPED_TRACE(development ? "development" : "release");
        AnalyticsServicesObject& start = Start(development, {true, ""});
        ASSERT_TRUE(start.Status());
        EXPECT_TRUE(start.Status()->available);
        EXPECT_EQ(scene.GetCrashReporter().IsCollectionEnabled(), !development);
        EXPECT_EQ(analytics->analyticsCollectionEnabled, !development);
    }
}

TEST_F(AnalyticsServicesObjectTest, AFailedCheckLeavesTheServicesAsTheyWereAndSaysWhy) {
    test::LogRecorder log;
    // A development build makes this telling: a passed check would have turned both collections
    // off, so finding them still on shows that a failed check changes nothing.
    AnalyticsServicesObject& start = Start(true, {false, "the own analytics is configured in part"});
    ASSERT_TRUE(start.Status());
    EXPECT_TRUE(scene.GetCrashReporter().IsCollectionEnabled());
    EXPECT_TRUE(analytics->analyticsCollectionEnabled);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "dependencies were not resolved: the own analytics"));
}

} // namespace
} // namespace tintwell
