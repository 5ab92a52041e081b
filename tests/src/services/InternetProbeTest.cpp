/*
 * Runs the connectivity check against real loopback sockets and reads its yes or no answer. A
 * frame hook updates the HTTP client, so a request moves on only while Probe runs scene frames;
 * the server answers meanwhile on its own thread. The cases cover final statuses, a redirect,
 * silence, refusal and addresses for which no request can go out. Failures are expected to come
 * back as false, not as exceptions.
 */
#include "LogRecorder.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "services/AppSettings.h"
#include "services/Utilities.h"
#include "tests/support/IdlePort.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SceneFrames.h"

#include <atomic>
#include <gtest/gtest.h>
#include <ostream>

namespace tintwell {
namespace {

class InternetProbeTest : public ::testing::Test {
protected:
    InternetProbeTest() {
        scene.GetTime().fixedStep = 1.0f / 60;
        scene.AddFrameHook(engine::FramePhase::Input, [this] { client->Update(); });
    }

    // Runs frames, as the app does, until the probe has its answer.
    bool Probe(std::string url, int timeOut = 5) {
        engine::Task<bool> probe = Utilities::IsConnectedToInternetAsync(*client, std::move(url), timeOut);
        engine::test::RunSceneFramesUntil(
            scene, [&probe] { return probe.IsDone(); }, "the internet check");
        return probe.Result();
    }

    // Declared before the scene and so destroyed after it: the scene's frame hook uses this
    // client, and the running scope in turn needs the scene's scheduler.
    std::unique_ptr<engine::HttpClient> client = engine::HttpClient::Create();
    engine::Scene scene;
    // The probe's coroutines start outside a frame and wait on this scene.
    engine::Scheduler::RunningScope running{scene.GetScheduler()};
};

struct StatusCase {
    const char* path;
    bool connected;
    // GoogleTest finds this by its name and prints the path for the parameter, where it would
    // otherwise dump the struct's bytes.
    friend void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.path; }
};

class ProbeStatusTest : public InternetProbeTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ProbeStatusTest, OnlyAFinal200CountsAsConnected) {
    // Atomic because the handlers count on the server's side while the test reads here, and
    // declared before the server so that it outlives the handlers holding a reference to it.
    std::atomic<int> headRequests = 0;
    auto routes = std::make_unique<httplib::Server>();
    auto answer = [&headRequests](int status) {
        return [&headRequests, status](const httplib::Request& request, httplib::Response& response) {
            headRequests += request.method == "HEAD";
            response.status = status;
        };
    };
    // httplib serves HEAD requests through its Get routes, so these handlers also see the probe's
    // HEAD.
    routes->Get("/ok", answer(200));
    routes->Get("/missing", answer(404));
    routes->Get("/empty", answer(204));
    routes->Get("/broken", answer(500));
    // The redirect itself is not counted. Following it to /ok adds the single HEAD, so the total
    // of one holds for this path too.
    routes->Get("/moved",
                [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/ok"); });
    engine::test::LoopbackServer server(std::move(routes));

    EXPECT_EQ(Probe(server.Url(GetParam().path)), GetParam().connected);
    EXPECT_EQ(headRequests, 1) << "one HEAD request reaches the final address";
}

INSTANTIATE_TEST_SUITE_P(Statuses, ProbeStatusTest,
                         ::testing::Values(StatusCase{"/ok", true}, StatusCase{"/missing", false},
                                           StatusCase{"/empty", false}, StatusCase{"/broken", false},
                                           StatusCase{"/moved", true}));

TEST_F(InternetProbeTest, ASilentServerReadsAsOfflineOnceTheTimeOutEnds) {
    const auto silent = engine::test::IdlePort::Silent();
    test::LogRecorder log;
    EXPECT_FALSE(Probe(silent.Url("/"), 1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Tintwell: internet check: offline"));
}

TEST_F(InternetProbeTest, ARefusedConnectionReadsAsOffline) {
    const auto refusing = engine::test::IdlePort::Refusing();
    EXPECT_FALSE(Probe(refusing.Url("/")));
}

TEST_F(InternetProbeTest, WithoutAProbeAddressItAnswersFalseAtOnceAndSaysWhy) {
    test::LogRecorder log;
    engine::Task<bool> probe = Utilities::IsConnectedToInternetAsync(*client, "", 5);
    // The task is examined directly, without Probe, since running frames would hide an answer that
    // came late.
    ASSERT_TRUE(probe.IsDone()) << "no frame is waited for";
    EXPECT_FALSE(probe.Result());
    EXPECT_EQ(client->ActiveCount(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, AppSettings::ProbeUrlVariable));
}

TEST_F(InternetProbeTest, AnAddressTheClientCannotSendReadsAsOffline) {
    test::LogRecorder log;
    // A time-out of zero and a scheme other than HTTP each have to give false. The line count
    // below is a lower bound, so further log lines do no harm.
    EXPECT_FALSE(Probe("http://127.0.0.1/", 0));
    EXPECT_FALSE(Probe("ftp://127.0.0.1/"));
    EXPECT_GE(log.lines.size(), 2u);
}

} // namespace
} // namespace tintwell
