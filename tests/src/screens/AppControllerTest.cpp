/*
 * Drives the app's start-up against a local HTTP server: terms first, then a connection probe,
 * then the main menu. The constructor writes the server's address to the settings file, so a test
 * prepares its data, calls Build, and then runs frames up to the stage it wants to examine. The
 * request counter links the two sides and shows whether, and how often, the app really probed.
 */
#include "screens/AppController.h"

#include "engine/input/TouchSystem.h"
#include "screens/HUDController.h"
#include "screens/MainMenuController.h"
#include "screens/TermsAndConditionController.h"
#include "services/PlayerPrefsController.h"
#include "tests/src/screens/AppSceneFixture.h"
#include "tests/support/IdlePort.h"
#include "tests/support/LoopbackServer.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace tintwell::test {
namespace {

class AppControllerTest : public AppSceneFixture {
protected:
    AppControllerTest() {
        auto routes = engine::test::LoopbackServer::Routes();
        routes->Get("/probe", [this](const httplib::Request& request, httplib::Response& response) {
            // The server calls this from another thread, so the counter is atomic. httplib answers
            // HEAD requests through Get routes too, and only those are counted: a GET adds 0.
            headRequests += request.method == "HEAD";
            response.status = 200;
        });
        server = std::make_unique<engine::test::LoopbackServer>(std::move(routes));
        WriteData("settings.json", R"({"probeUrl": ")" + server->Url("/probe") + R"("})");
    }

    // Runs frames until the start-up sequence has ended (the probe answers from another thread).
    void RunUntilStarted() {
        // The limit is in real time, since the answer comes from outside the simulated frames, and
        // the short sleep gives it time to arrive. A failed ASSERT leaves only this helper; the
        // calling test goes on.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Get<AppController>().CurrentStage() != AppController::Stage::Done) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "start-up did not end";
            Frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Declared before the server so that it is destroyed after it: the handler writes here as long
    // as the server lives.
    std::atomic<int> headRequests = 0;
    std::unique_ptr<engine::test::LoopbackServer> server;
};

TEST_F(AppControllerTest, AFirstLaunchWaitsForTheTermsBeforeAnythingElse) {
    Build();
    Seconds(1.5);
    // The probe would have answered by now, had it been sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Frames(2);

    EXPECT_EQ(Get<AppController>().CurrentStage(), AppController::Stage::WaitingForTerms);
    EXPECT_TRUE(Get<TermsAndConditionController>().IsShown());
    EXPECT_FALSE(Get<MainMenuController>().IsShown());
    EXPECT_EQ(headRequests, 0);
    EXPECT_FALSE(Get<PlayerPrefsController>().HasAcceptedAgreement());

    Tap("TermsAcceptButton");
    RunUntilStarted();

    EXPECT_TRUE(Get<PlayerPrefsController>().HasAcceptedAgreement());
    EXPECT_NE(ReadData("preferences.json").find("\"WasAcceptedAgreement\": 1"), std::string::npos);
    EXPECT_FALSE(Get<TermsAndConditionController>().IsShown());
    EXPECT_EQ(headRequests, 1);
    EXPECT_TRUE(Get<AppController>().IsConnectedToInternet());
    EXPECT_TRUE(Get<HUDController>().IsConnectedToTheInternet()) << "the HUD was initialised with the answer";
    EXPECT_TRUE(Get<MainMenuController>().IsShown());
    EXPECT_FALSE(Dump()["screens"]["loader"]);
}

TEST_F(AppControllerTest, ALaterLaunchProbesAtOnceAndEndsOnTheMenuWithTheFrameSettings) {
    AcceptedBefore();
    scene.GetTime().targetFrameRate = 30;
    Build();
    RunUntilStarted();

    EXPECT_FALSE(Get<TermsAndConditionController>().IsShown());
    EXPECT_EQ(headRequests, 1);
    EXPECT_TRUE(Get<MainMenuController>().IsShown());
    EXPECT_EQ(scene.GetTime().targetFrameRate, AppController::TargetFrameRate);
    EXPECT_FALSE(scene.GetSystem<engine::TouchSystem>()->mergeRedundantEvents);
}

TEST_F(AppControllerTest, WithoutAnAnswerTheAppStartsOfflineAndStillShowsTheMenu) {
    AcceptedBefore();
    server.reset(); // nothing listens at the probe address now
    Build();
    RunUntilStarted();

    EXPECT_FALSE(Get<AppController>().IsConnectedToInternet());
    EXPECT_FALSE(Get<HUDController>().IsConnectedToTheInternet());
    EXPECT_TRUE(Get<MainMenuController>().IsShown());
}

TEST_F(AppControllerTest, WhileAProbeWaitsForAnAnswerTheLoaderIsOnTheScreen) {
    AcceptedBefore();
    const engine::test::IdlePort silent = engine::test::IdlePort::Silent();
    // Overwrites the settings the constructor stored, so this probe goes to the silent port and
    // not to the server, whose answer would end the stage.
    WriteData("settings.json", R"({"probeUrl": ")" + silent.Url("/probe") + R"("})");
    Build();
    Seconds(0.5);

    EXPECT_EQ(Get<AppController>().CurrentStage(), AppController::Stage::ProbingConnection);
    EXPECT_TRUE(Dump()["screens"]["loader"]) << "the child sees the loader, not an empty screen";
}

} // namespace
} // namespace tintwell::test
