/*
 * Sends analytics events through a real HTTP client to a loopback endpoint, then checks what
 * arrived and what the component says it sent. LogAnalytics starts a post at once, but the test
 * has to update the client by hand before the answer comes in. The endpoint's handler stores
 * requests from the server's side, so both sides take the mutex in Received. The remaining tests
 * cover a failing endpoint, the states in which nothing may be sent, and the limit on posts in
 * flight.
 */
#include "services/OurAnalytics.h"

#include "LogRecorder.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "services/TavlinAES.h"
#include "tests/support/IdlePort.h"
#include "tests/support/LoopbackServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace tintwell {
namespace {

constexpr const char* EventPath = "/api/v1/analytics/morquell/event";
constexpr const char* Key = "s3cret-16-bytes!";
constexpr const char* Origin = "DESKTOP";

// What the endpoint received, read by the test once the client has seen the answer.
struct Received {
    std::mutex mutex;
    std::vector<httplib::Request> posts;
};

class OurAnalyticsTest : public ::testing::Test {
protected:
    OurAnalyticsTest() {
        analytics = scene.CreateObject("Analytics")->AddComponent<OurAnalytics>();
        analytics->httpClient = client.get();
    }

    // The handler keeps a reference to the caller's Received, which must therefore be declared
    // before the server and outlive it. A request is stored whatever the status, so refused posts
    // are counted too.
    static std::unique_ptr<httplib::Server> Endpoint(Received& received, int status = 200) {
        auto routes = engine::test::LoopbackServer::Routes();
        routes->Post(EventPath,
                     [&received, status](const httplib::Request& request, httplib::Response& response) {
                         const std::lock_guard lock(received.mutex);
                         received.posts.push_back(request);
                         response.status = status;
                     });
        return routes;
    }

    void SendTo(std::string url) { analytics->endpoint = AnalyticsEndpoint{std::move(url), Key, Origin}; }

    // Advances the client as the frame loop does until every post has its answer.
    void RunUntilSent() {
        // The deadline turns a post that never finishes into a failed test instead of an endless
        // loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (client->ActiveCount() > 0) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("analytics posts still running after 10 s");
            client->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The component borrows this client through a raw pointer. Being declared before the scene,
    // the client is destroyed after the component that uses it.
    std::unique_ptr<engine::HttpClient> client = engine::HttpClient::Create();
    engine::Scene scene;
    OurAnalytics* analytics = nullptr;
};

TEST_F(OurAnalyticsTest, PostsThePayloadEncryptedWithTheKeyAndTheOriginTag) {
    Received received;
    engine::test::LoopbackServer server(Endpoint(received));
    SendTo(server.Url(EventPath));

    analytics->LogAnalytics("summer_properties", {{"crossPromo", "summer_sale"}});
    analytics->LogAnalytics("summer_ckd", {{"crossPromo", "default_skin_crossPromo"}});
    // No update has run yet, so neither post can have finished: the count shows that the second
    // did not wait for the first.
    EXPECT_EQ(client->ActiveCount(), 2u) << "both posts are on their way at once";
    RunUntilSent();

    const std::lock_guard lock(received.mutex);
    ASSERT_EQ(received.posts.size(), 2u);
    std::vector<std::string> payloads;
    for (const httplib::Request& post : received.posts) {
        EXPECT_EQ(post.get_header_value("Content-Type"), "text/plain");
        EXPECT_EQ(post.get_header_value("mainorigin"), Origin);
        // A body that cannot be decrypted becomes an empty string, which then fails the comparison
        // below with a readable difference.
        payloads.push_back(TavlinAES::AesDecrypt(post.body, Key, true).value_or(""));
    }
    std::sort(payloads.begin(), payloads.end()); // their order of arrival is not guaranteed
    EXPECT_EQ(payloads,
              (std::vector<std::string>{
                  R"({"eventName":"summer_ckd","custom_params":{"crossPromo":"default_skin_crossPromo"}})",
                  R"({"eventName":"summer_properties","custom_params":{"crossPromo":"summer_sale"}})"}));
    // Unlike the arrivals, the sent names keep the order of the calls, so they are compared
    // unsorted.
    EXPECT_EQ(analytics->SentEventNames(), (std::vector<std::string>{"summer_properties", "summer_ckd"}));
}

TEST_F(OurAnalyticsTest, ARefusedPostIsIgnored) {
    Received received;
    engine::test::LoopbackServer server(Endpoint(received, 500));
    SendTo(server.Url(EventPath));
    analytics->LogAnalytics("E", {{"crossPromo", "a"}});
    // The first post is finished before the second event is logged, so a failed answer has been
    // seen by then and would show if it blocked later events.
    RunUntilSent();
    analytics->LogAnalytics("F", {{"crossPromo", "b"}});
    RunUntilSent();
    const std::lock_guard lock(received.mutex);
    EXPECT_EQ(received.posts.size(), 2u) << "nothing is retried, and the next event still goes";
}

TEST_F(OurAnalyticsTest, SendsNothingWhenOffOrInADevelopmentRun) {
    Received received;
    engine::test::LoopbackServer server(Endpoint(received));
    struct Case {
        const char* name;
        bool configured;
        bool developmentRun;
    };
    for (const Case c : {Case{"no endpoint", false, false}, Case{"development run", true, true}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one component, so the endpoint is cleared first. The second case then
        // sets a working one, which leaves the development flag as the only reason not to send.
        analytics->endpoint.reset();
        if (c.configured)
            SendTo(server.Url(EventPath));
        analytics->developmentRun = c.developmentRun;
        analytics->LogAnalytics("E", {{"crossPromo", "a"}});
        EXPECT_EQ(client->ActiveCount(), 0u) << "no request was started";
        EXPECT_TRUE(analytics->SentEventNames().empty());
    }
    const std::lock_guard lock(received.mutex);
    EXPECT_TRUE(received.posts.empty());
}

TEST_F(OurAnalyticsTest, ASilentEndpointHoldsOnlyABoundedNumberOfPostsWhichEndWithTheScene) {
    const auto silent = engine::test::IdlePort::Silent();
    SendTo(silent.Url(EventPath));
    test::LogRecorder log;
    // The inclusive bound logs one event more than MaxInFlight. As the port never answers, no
    // place becomes free, and exactly the last event has to be dropped with a warning.
    for (std::size_t i = 0; i <= OurAnalytics::MaxInFlight; ++i)
        analytics->LogAnalytics("E" + std::to_string(i), {{"crossPromo", "a"}});
    client->Update();
    EXPECT_EQ(client->ActiveCount(), OurAnalytics::MaxInFlight);
    EXPECT_EQ(analytics->SentEventNames().size(), OurAnalytics::MaxInFlight);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "dropped"));

    // Destroying the object has to cancel its posts. The client itself lives on, so the count can
    // fall to zero only because the posts were ended, not because they were answered.
    scene.Destroy(&analytics->GetObject());
    scene.RunFrame(0);
    client->Update();
    EXPECT_EQ(client->ActiveCount(), 0u) << "leaving the scene ends the posts";
}

} // namespace
} // namespace tintwell
